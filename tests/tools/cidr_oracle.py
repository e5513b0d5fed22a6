#!/usr/bin/env python3
"""Answers CIDR questions with python's ipaddress module, one per line.

Each input line is a command and its tab-separated arguments; each output
line answers one input line. Addresses are written as "integer,text".

  addr TEXT             -> "ok" and the address, or "bad"
  net BLOCK             -> network, netmask, hostmask, broadcast, prefix,
                           address count and first host (non-strict)
  in ADDRESS BLOCK      -> 1 or 0
  sub BLOCK PREFIX      -> subnet count and the first 16 subnets
  col BLOCK...          -> the collapsed networks
"""
import ipaddress
import itertools
import sys


def a(x):
    return "%d,%s" % (int(x), x)


def n(x):
    return "%s/%d" % (a(x.network_address), x.prefixlen)


def answer(parts):
    cmd = parts[0]
    if cmd == "addr":
        try:
            return "ok\t" + a(ipaddress.ip_address(parts[1]))
        except ValueError:
            return "bad"
    if cmd == "net":
        x = ipaddress.ip_network(parts[1], strict=False)
        return "\t".join([n(x), a(x.netmask), a(x.hostmask), a(x.broadcast_address), str(x.prefixlen),
                          str(x.num_addresses), a(next(iter(x.hosts())))])
    if cmd == "in":
        return "1" if ipaddress.ip_address(parts[1]) in ipaddress.ip_network(parts[2], strict=False) else "0"
    if cmd == "sub":
        x = ipaddress.ip_network(parts[1], strict=False)
        new = int(parts[2])
        count = 2 ** (new - x.prefixlen)
        return "\t".join([str(count)] + [n(s) for s in itertools.islice(x.subnets(new_prefix=new), 16)])
    if cmd == "col":
        nets = [ipaddress.ip_network(p, strict=False) for p in parts[1:]]
        v4 = [x for x in nets if x.version == 4]
        v6 = [x for x in nets if x.version == 6]
        out = list(ipaddress.collapse_addresses(v4)) + list(ipaddress.collapse_addresses(v6))
        return "\t".join(n(x) for x in out)
    raise SystemExit("unknown command " + cmd)


def main():
    for line in sys.stdin:
        print(answer(line.rstrip("\n").split("\t")))


if __name__ == "__main__":
    main()
