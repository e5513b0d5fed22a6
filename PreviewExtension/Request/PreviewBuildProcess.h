#pragma once
// The viewer's side of the preview builder: starting the helper program with
// the file's path, its kind and a pipe, and taking its one record back. The
// helper inherits no descriptor but the standard three and the pipe's
// writing end. One that dies, answers nonsense or has not answered within
// the time limit is killed, and the request fails.

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Preview/QuickLookRecord.h"

namespace tinkerdesk {

class PreviewBuildProcess {
public:
    // libexec/tinkerdesk/tinkerdesk-preview-build beside the bin folder of the
    // running program (the build tree has the same layout).
    static std::filesystem::path builderProgram();

    // Starts the builder; a process that could not be started answers
    // await with that failure.
    static PreviewBuildProcess start(const std::filesystem::path& program, const std::filesystem::path& file,
                                     QuickLookFileKind kind);

    PreviewBuildProcess(PreviewBuildProcess&& other) noexcept;
    PreviewBuildProcess& operator=(PreviewBuildProcess&& other) noexcept;
    PreviewBuildProcess(const PreviewBuildProcess&) = delete;
    PreviewBuildProcess& operator=(const PreviewBuildProcess&) = delete;
    // A builder never awaited is killed.
    ~PreviewBuildProcess();

    bool started() const noexcept { return pid_ > 0; }
    const std::filesystem::path& file() const noexcept { return file_; }
    QuickLookFileKind kind() const noexcept { return kind_; }

    // Waits for the record (blocking: run it off the GUI thread), at most
    // timeLimit from now, and reaps the helper. Once only.
    Expected<QuickLookPreviewResult, std::string> await(std::chrono::milliseconds timeLimit);

private:
    PreviewBuildProcess() = default;
    void killAndReap() noexcept;

    pid_t pid_ = -1;
    int readEnd_ = -1;
    std::filesystem::path file_;
    QuickLookFileKind kind_ = QuickLookFileKind::json;
    std::string startFailure_;
};

namespace PreviewBuildText {
// A helper that died, answered nonsense or took too long.
inline constexpr std::string_view builderFailed = "Tinkerdesk couldn't build this preview.";
inline constexpr std::string_view timedOut = "Tinkerdesk took too long to build this preview.";
}  // namespace PreviewBuildText

}  // namespace tinkerdesk
