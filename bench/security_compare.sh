#!/usr/bin/env bash
# Compares bcrypt at cost 10 with python's bcrypt package and PBKDF2-HMAC-
# SHA256 at 600,000 iterations with python's hashlib.pbkdf2_hmac (OpenSSL's),
# same inputs, best of several runs for both; prints ours ÷ python.
#
# Usage: bench/security_compare.sh <Release build folder with bench/SecurityCryptoBench> [runs]

set -euo pipefail

build=${1:?usage: bench/security_compare.sh <build folder> [runs]}
runs=${2:-5}

python=python3
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c "import bcrypt" 2>/dev/null; then python=$candidate; break; fi
done

ours=$("$build/bench/SecurityCryptoBench" --benchmark_filter='^BM_(BcryptCost10|PBKDF2SHA256_600000)$' \
  --benchmark_repetitions="$runs" --benchmark_format=csv 2>/dev/null |
  awk -F, '/_mean|_median|_stddev|_cv/ { next } /^"BM_/ { gsub(/"/, "", $1); name = $1; sub(/\/.*/, "", name);
    t = $3; if (!(name in best) || t < best[name]) best[name] = t } END { for (n in best) print n, best[n] }')

theirs=$("$python" - "$runs" <<'PY'
import hashlib, sys, time
runs = int(sys.argv[1])
def best(f):
    b = None
    for _ in range(runs):
        s = time.perf_counter(); f(); t = (time.perf_counter() - s) * 1000
        b = t if b is None or t < b else b
    return b
import bcrypt
salt = b"$2b$10$" + b"Q" * 22
print("BM_BcryptCost10 %.3f" % best(lambda: bcrypt.hashpw(b"correct horse battery staple", salt)))
print("BM_PBKDF2SHA256_600000 %.3f" % best(lambda: hashlib.pbkdf2_hmac("sha256", b"correct horse battery staple", b"$" * 16, 600000, 32)))
PY
)

for name in BM_BcryptCost10 BM_PBKDF2SHA256_600000; do
  o=$(awk -v n="$name" '$1 == n { print $2 }' <<<"$ours")
  t=$(awk -v n="$name" '$1 == n { print $2 }' <<<"$theirs")
  goal=1.3; [ "$name" = BM_PBKDF2SHA256_600000 ] && goal=1.1
  awk -v n="$name" -v o="$o" -v t="$t" -v g="$goal" 'BEGIN {
    printf "%s: ours %.2f ms, python %.2f ms, ours / python = %.2f (goal <= %s)\n", n, o, t, o / t, g }'
done
