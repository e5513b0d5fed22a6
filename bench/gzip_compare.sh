#!/usr/bin/env bash
# Compares the gzip tool's compression of about 100 MB of generated JSON and
# CSV (half each, the same every run) with `gzip -6 -c` (gzip's default) and
# `gzip -1 -c`, whole processes on the same file, interleaved in one run; then
# the same against `gzip -6` on the repository's own C++ sources, one after
# another (about 20 MB of code and comments). Our output is checked with
# `gzip -dc` and with our own decoder first; the sizes and their ratios are
# printed before the times.
#
# Usage: bench/gzip_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/gzip_compare.sh <build folder> [rounds]}
rounds=${2:-7}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target ToolDriver >/dev/null
driver="$build/bench/ToolDriver"
data="$build/gzip-compare"
mkdir -p "$data"
[[ -f "$data/input.txt" ]] || python3 - "$data/input.txt" <<'PY'
import random, sys
random.seed(65)
words = ["account", "active", "address", "amount", "balance", "billing", "cancel", "checkout", "city",
         "comment", "country", "created", "currency", "customer", "delivery", "discount", "email", "expired",
         "invoice", "item", "label", "message", "order", "payment", "pending", "product", "profile",
         "quantity", "refund", "region", "review", "shipped", "status", "street", "total", "updated"]
cities = ["Lisbon", "Oslo", "Quito", "Osaka", "Perth", "Dakar", "Lima", "Turin", "Tartu", "Porto"]
half = 50_000_000
with open(sys.argv[1], "w") as out:
    size, n = 0, 100000
    while size < half:
        items = ",".join('{"sku":"SKU-%d","qty":%d}' % (random.randrange(10000), random.randrange(1, 10))
                         for _ in range(random.randrange(1, 5)))
        line = ('{"id":%d,"customer":"user%d@example.com","status":"%s","amount":%d.%02d,'
                '"created":"2024-%02d-%02dT%02d:%02d:00Z","note":"%s","items":[%s]}\n'
                % (n, random.randrange(50000), random.choice(words), random.randrange(100000),
                   random.randrange(100), random.randrange(1, 13), random.randrange(1, 29),
                   random.randrange(24), random.randrange(60),
                   " ".join(random.choice(words) for _ in range(random.randrange(3, 11))), items))
        out.write(line)
        size += len(line)
        n += 1
    out.write("id,name,city,country,amount,currency,created,status\n")
    while size < 2 * half:
        line = "%d,%s %s,%s,%s,%d.%02d,EUR,2024-%02d-%02d,%s\n" % (
            n, random.choice(words).title(), random.choice(words).title(), random.choice(cities),
            random.choice(["PT", "NO", "EC", "JP", "AU", "SN", "PE", "IT", "EE"]), random.randrange(100000),
            random.randrange(100), random.randrange(1, 13), random.randrange(1, 29), random.choice(words))
        out.write(line)
        size += len(line)
        n += 1
PY

(cd "$here/.." && git ls-files -z '*.cpp' '*.h' | xargs -0 cat) > "$data/sources.txt"

sizes() {  # sizes NAME FILE: checks our member both ways, then prints the sizes
    local name=$1 file=$2
    "$driver" gzip "$file" > "$data/ours.gz"
    gzip -dc "$data/ours.gz" | cmp - "$file" || { echo "gzip -dc does not give the $name back" >&2; exit 1; }
    "$driver" gunzip "$data/ours.gz" | cmp - "$file" || { echo "our decoder does not give the $name back" >&2; exit 1; }
    local input ours six one
    input=$(stat -c %s "$file")
    ours=$(stat -c %s "$data/ours.gz")
    six=$(gzip -6 -c "$file" | wc -c)
    one=$(gzip -1 -c "$file" | wc -c)
    rm -f "$data/ours.gz"
    python3 - "$name" "$input" "$ours" "$six" "$one" <<'PY'
import sys
name = sys.argv[1]
n, ours, six, one = map(int, sys.argv[2:])
print(f"{name}: input {n} bytes; ours {ours} ({n / ours:.2f}:1), gzip -6 {six}, gzip -1 {one}")
print(f"{name}: size ours/gzip -6 {ours / six:.4f}, ours/gzip -1 {ours / one:.4f}")
PY
}
sizes "JSON and CSV" "$data/input.txt"
sizes "C++ sources" "$data/sources.txt"

python3 "$here/interleave.py" "$rounds" \
    "gzip 100 MB JSON+CSV vs gzip -6" "'$driver' gzip '$data/input.txt'" "gzip -6 -c '$data/input.txt'" \
    "gzip 100 MB JSON+CSV vs gzip -1" "'$driver' gzip '$data/input.txt'" "gzip -1 -c '$data/input.txt'" \
    "gzip C++ sources vs gzip -6" "'$driver' gzip '$data/sources.txt'" "gzip -6 -c '$data/sources.txt'"
