#!/usr/bin/env python3
"""Checks tokens with PyJWT, an implementation independent of ours.

    pyjwt_oracle.py verify ALG KEYFILE TOKEN [ALG KEYFILE TOKEN ...]
        prints one line per token: "ok", or "fail " and PyJWT's reason
    pyjwt_oracle.py sign ALG KEYFILE PAYLOAD_JSON [...]
        prints one token per line, signed by PyJWT

KEYFILE is a PEM file, or for the HMAC algorithms a file holding the secret's
UTF-8 text exactly.
"""
import json
import sys

import jwt


def key_of(alg, path):
    with open(path, "rb") as f:
        data = f.read()
    return data if alg.startswith("HS") else data.decode()


def main(argv):
    mode, rest = argv[1], argv[2:]
    for i in range(0, len(rest), 3):
        alg, path, text = rest[i:i + 3]
        key = key_of(alg, path)
        if mode == "verify":
            try:
                jwt.decode(text, key, algorithms=[alg], options={"verify_exp": False, "verify_nbf": False,
                                                                 "verify_iat": False, "verify_aud": False})
                print("ok")
            except Exception as error:  # the reason is what the test shows
                print("fail", type(error).__name__, error)
        else:
            print(jwt.encode(json.loads(text), key, algorithm=alg))


if __name__ == "__main__":
    main(sys.argv)
