// Module names against a scripts folder holding a subfolder, a link inside,
// a link out and a named pipe: a file module is only ever found inside the
// folder, and the pipe is never read.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "TinkerdeskKit/Scripts/ScriptModules.h"

namespace {

struct Folder {
    std::filesystem::path root, scripts, base;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tinkerdesk-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root = pattern;
        scripts = root / "scripts";
        std::filesystem::create_directories(scripts / "lib");
        std::ofstream(scripts / "a.js") << "module.exports = 1;";
        std::ofstream(scripts / "lib" / "b.js") << "module.exports = 2;";
        std::ofstream(root / "outside.js") << "secret";
        std::filesystem::create_symlink(root / "outside.js", scripts / "out.js");
        std::filesystem::create_symlink(scripts / "a.js", scripts / "in.js");
        std::filesystem::create_symlink(root, scripts / "up");
        ::mkfifo((scripts / "pipe.js").c_str(), 0600);
        base = std::filesystem::canonical(scripts);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folder folder;
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    auto r = tinkerdesk::ScriptModules::resolve(name, folder.scripts);
    if (r && !r->key.starts_with("@tinkerdesk/")) {
        if (!r->key.starts_with(folder.base.string() + "/")) std::abort();
        if (r->code == "secret") std::abort();
    }
    return 0;
}
