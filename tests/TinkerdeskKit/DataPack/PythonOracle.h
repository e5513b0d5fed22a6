#pragma once
// python3's standard plistlib and tomllib as oracles: a script compares what
// they read from our output with the JSON we meant, strictly by type.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tinkerdesk::test {

// Reads argv[2] (our output) with the reader argv[1] names and argv[3] (the
// JSON we meant), and prints "same" or both values.
inline constexpr std::string_view pythonOracleScript = R"PY(
import base64, datetime, json, plistlib, sys
try:
    import tomllib
except ImportError:
    tomllib = None

def plain(v):
    if isinstance(v, dict): return {k: plain(x) for k, x in v.items()}
    if isinstance(v, list): return [plain(x) for x in v]
    if isinstance(v, datetime.datetime): return v.strftime('%Y-%m-%dT%H:%M:%SZ')
    if isinstance(v, bytes): return base64.b64encode(v).decode()
    if isinstance(v, plistlib.UID): return {"CF$UID": v.data}
    return v

def same(a, b):
    if type(a) is not type(b): return False
    # TOML writes a table's plain keys before its sub-tables, so only
    # property lists keep the member order.
    if isinstance(a, dict):
        keys_match = list(a) == list(b) if kind == 'plist' else sorted(a) == sorted(b)
        return keys_match and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list): return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b

kind, ours, meant = sys.argv[1], sys.argv[2], sys.argv[3]
with open(ours, 'rb') as f:
    data = f.read()
value = tomllib.loads(data.decode('utf-8')) if kind == 'toml' else plistlib.loads(data)
with open(meant, 'rb') as f:
    expected = json.loads(f.read().decode('utf-8'))
got = plain(value)
print('same' if same(got, expected) else 'differs: ' + repr(got) + ' vs ' + repr(expected))
)PY";

// Whether python3 with the module is there; tests skip without it.
inline bool pythonHas(std::string_view module) {
    const std::string command = "python3 -c 'import " + std::string(module) + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// "same" when python's reader agrees; kind is "toml" or "plist".
inline std::string pythonReads(std::string_view kind, std::string_view ours, std::string_view meantJSON) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tinkerdesk-oracle-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto put = [&](const char* name, std::string_view text) {
        std::ofstream(dir / name, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        return (dir / name).string();
    };
    const std::string script = put("oracle.py", pythonOracleScript);
    const std::string oursPath = put("ours", ours);
    const std::string meantPath = put("meant.json", meantJSON);
    const std::string command = "python3 '" + script + "' " + std::string(kind) + " '" + oursPath + "' '" + meantPath + "' 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    fs::remove_all(dir);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

}  // namespace tinkerdesk::test
