#!/usr/bin/env python3
"""Answers bcrypt questions with python's bcrypt package, one per line.

Each input line is a command and its space-separated arguments; passwords
are given in hexadecimal so any bytes pass. Each output line answers one
input line.

  check PASSWORD_HEX HASH          -> "yes" or "no"
  hash PASSWORD_HEX FORM COST      -> a fresh hash; FORM is 2a, 2b or 2y
"""
import sys

import bcrypt


def main():
    for line in sys.stdin:
        parts = line.split()
        if not parts:
            continue
        password = bytes.fromhex(parts[1]) if len(parts) > 1 and parts[1] != "-" else b""
        if parts[0] == "check":
            print("yes" if bcrypt.checkpw(password, parts[2].encode()) else "no")
        elif parts[0] == "hash":
            # gensalt makes only 2a and 2b salts; hashpw takes 2y ones too.
            salt = bcrypt.gensalt(rounds=int(parts[3]), prefix=b"2b")
            salt = b"$" + parts[2].encode() + salt[3:]
            print(bcrypt.hashpw(password, salt).decode())
        else:
            print("unknown command")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
