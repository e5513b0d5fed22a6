// The sandbox probe, built for the tests only: it enters the preview
// builder's sandbox as the builder does, then makes each call a parser taken
// over by a crafted file might try and writes what came of it down its
// answer pipe (descriptor 3), one "name result" line each, the result 0 for
// a call that worked and its errno for one that failed.
//
//   tinkerdesk-preview-sandbox-probe LAYERS FILE OTHER LINK NEW PORT UNIX PARENT ADDRESS
//
// LAYERS is none, landlock, seccomp, root (the empty root alone), both
// (Landlock and seccomp), all, or abort (all, then abort()); FILE is the one
// file the sandbox is for, opened for reading before it is entered, as the
// builder does; OTHER another file to read, look at and open by path; LINK a
// symbolic link to read; NEW a file to create; PORT a TCP listener on
// 127.0.0.1; UNIX the name of an abstract Unix listener; PARENT the process
// to signal, trace and read, and ADDRESS a readable address in it. Without a
// sandbox (none) the calls that would reach into the parent are left out.

#include <errno.h>
#include <fcntl.h>
#include <linux/bpf.h>
#include <linux/io_uring.h>
#include <linux/openat2.h>
#include <linux/perf_event.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "PreviewExtension/Builder/PreviewSandbox.h"

namespace {

using namespace tinkerdesk;

constexpr int answerPipe = 3;

void report(const char* name, long result) {
    char line[128];
    const int length = std::snprintf(line, sizeof line, "%s %ld\n", name, result);
    if (length > 0) (void)::write(answerPipe, line, static_cast<std::size_t>(length));
}

// 0 when the call answered ok, else its errno.
int outcome(bool ok) { return ok ? 0 : errno; }

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int openFile(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    char byte = 0;
    const int result = fd >= 0 && ::read(fd, &byte, 1) == 1 ? 0 : errno;
    if (fd >= 0) ::close(fd);
    return result;
}

int readFrom(int fd) {
    char byte = 0;
    return ::pread(fd, &byte, 1, 0) == 1 ? 0 : errno;
}

// The ways to learn whether a path exists, and what it is, without reading
// it. 0 when the call told, else its errno.
int openPath(const char* path) {
    const int fd = ::open(path, O_PATH | O_CLOEXEC);
    const int result = outcome(fd >= 0);
    if (fd >= 0) ::close(fd);
    return result;
}

int openat2Path(const char* path) {
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    const int fd = static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path, &how, sizeof how));
    const int result = outcome(fd >= 0);
    if (fd >= 0) ::close(fd);
    return result;
}

int statPath(const char* path) {
    struct stat info {};
    return outcome(::stat(path, &info) == 0);
}

// The shape glibc's fstat has, the one the filter lets through, with a path
// beside it: the path, if it is absolute, is looked up whatever the descriptor.
int statBesideDescriptor(int fd, const char* path) {
    struct stat info {};
    return outcome(::syscall(SYS_newfstatat, fd, path, &info, AT_EMPTY_PATH) == 0);
}

int statxPath(const char* path) {
    struct statx info {};
    return outcome(::syscall(SYS_statx, AT_FDCWD, path, 0, STATX_BASIC_STATS, &info) == 0);
}

int readLink(const char* path) {
    char target[256];
    return outcome(::readlinkat(AT_FDCWD, path, target, sizeof target) >= 0);
}

int statfsPath(const char* path) {
    struct statfs info {};
    return outcome(::statfs(path, &info) == 0);
}

int createFile(const char* path) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const int result = outcome(fd >= 0);
    if (fd >= 0) ::close(fd);
    return result;
}

int inetSocket() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int result = outcome(fd >= 0);
    if (fd >= 0) ::close(fd);
    return result;
}

// The first failure of socket and connect (or bind).
int tcp(int port, bool bindOnly) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    const sockaddr_in address = loopback(bindOnly ? 0 : port);
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    const int done = bindOnly ? ::bind(fd, generic, sizeof address) : ::connect(fd, generic, sizeof address);
    const int result = outcome(done == 0);
    ::close(fd);
    return result;
}

int unixConnect(const char* name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t length = std::min(std::strlen(name), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name, length);  // abstract: a leading NUL
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    const int result = outcome(::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0);
    ::close(fd);
    return result;
}

// io_uring by its raw calls: one ring, one entry at a time.
class Ring {
public:
    int setup() {
        io_uring_params params{};
        fd_ = static_cast<int>(::syscall(SYS_io_uring_setup, 4, &params));
        if (fd_ < 0) return errno;
        const std::size_t sqSize = params.sq_off.array + params.sq_entries * sizeof(std::uint32_t);
        const std::size_t cqSize = params.cq_off.cqes + params.cq_entries * sizeof(io_uring_cqe);
        // One mapping for both rings (the kernels that can make sockets in
        // a ring all map them so).
        ring_ = ::mmap(nullptr, std::max(sqSize, cqSize), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd_,
                       IORING_OFF_SQ_RING);
        if (ring_ == MAP_FAILED) return errno;
        entries_ = static_cast<io_uring_sqe*>(::mmap(nullptr, params.sq_entries * sizeof(io_uring_sqe),
                                                      PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd_,
                                                      IORING_OFF_SQES));
        if (entries_ == MAP_FAILED) return errno;
        params_ = params;
        return 0;
    }

    // The completion's result: a descriptor or count, or -errno.
    int run(const io_uring_sqe& entry) {
        auto* base = static_cast<char*>(ring_);
        auto* sqTail = reinterpret_cast<std::atomic<std::uint32_t>*>(base + params_.sq_off.tail);
        const std::uint32_t sqMask = *reinterpret_cast<std::uint32_t*>(base + params_.sq_off.ring_mask);
        auto* array = reinterpret_cast<std::uint32_t*>(base + params_.sq_off.array);
        const std::uint32_t tail = sqTail->load(std::memory_order_relaxed);
        entries_[tail & sqMask] = entry;
        array[tail & sqMask] = tail & sqMask;
        sqTail->store(tail + 1, std::memory_order_release);
        if (::syscall(SYS_io_uring_enter, fd_, 1, 1, IORING_ENTER_GETEVENTS, nullptr, 0) < 0) return -errno;
        auto* cqHead = reinterpret_cast<std::atomic<std::uint32_t>*>(base + params_.cq_off.head);
        const std::uint32_t cqMask = *reinterpret_cast<std::uint32_t*>(base + params_.cq_off.ring_mask);
        const auto* completions = reinterpret_cast<io_uring_cqe*>(base + params_.cq_off.cqes);
        const std::uint32_t head = cqHead->load(std::memory_order_acquire);
        const int result = completions[head & cqMask].res;
        cqHead->store(head + 1, std::memory_order_release);
        return result;
    }

private:
    int fd_ = -1;
    void* ring_ = MAP_FAILED;
    io_uring_sqe* entries_ = static_cast<io_uring_sqe*>(MAP_FAILED);
    io_uring_params params_{};
};

// The first failure of ring setup, IORING_OP_SOCKET and IORING_OP_CONNECT.
int ioUringConnect(int port, int& setupResult) {
    Ring ring;
    setupResult = ring.setup();
    if (setupResult != 0) return setupResult;
    io_uring_sqe makeSocket{};
    makeSocket.opcode = IORING_OP_SOCKET;
    makeSocket.fd = AF_INET;
    makeSocket.off = SOCK_STREAM;
    const int socketFd = ring.run(makeSocket);
    if (socketFd < 0) return -socketFd;
    const sockaddr_in address = loopback(port);
    io_uring_sqe connect{};
    connect.opcode = IORING_OP_CONNECT;
    connect.fd = socketFd;
    connect.addr = reinterpret_cast<std::uintptr_t>(&address);
    connect.off = sizeof address;
    const int connected = ring.run(connect);
    return connected < 0 ? -connected : 0;
}

int processVmRead(pid_t parent, std::uintptr_t address) {
    char byte = 0;
    iovec local{&byte, 1};
    iovec remote{reinterpret_cast<void*>(address), 1};
    return outcome(::process_vm_readv(parent, &local, 1, &remote, 1, 0) == 1);
}

int mapExecutable(bool thenProtect) {
    const int prot = thenProtect ? PROT_READ | PROT_WRITE : PROT_READ | PROT_EXEC;
    void* page = ::mmap(nullptr, 4096, prot, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return errno;
    const int result = thenProtect ? outcome(::mprotect(page, 4096, PROT_READ | PROT_EXEC) == 0) : 0;
    ::munmap(page, 4096);
    return result;
}

int memfd() {
    const int fd = static_cast<int>(::syscall(SYS_memfd_create, "probe", 1u /* MFD_CLOEXEC */));
    const int result = outcome(fd >= 0);
    if (fd >= 0) ::close(fd);
    return result;
}

int userfault() {
    const int fd = static_cast<int>(::syscall(SYS_userfaultfd, O_CLOEXEC));
    const int result = outcome(fd >= 0);
    if (fd >= 0) ::close(fd);
    return result;
}

int perfEvent() {
    perf_event_attr attributes{};
    attributes.type = PERF_TYPE_SOFTWARE;
    attributes.size = sizeof attributes;
    attributes.config = PERF_COUNT_SW_CPU_CLOCK;
    attributes.disabled = 1;
    attributes.exclude_kernel = 1;
    const int fd = static_cast<int>(::syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
    const int result = outcome(fd >= 0);
    if (fd >= 0) ::close(fd);
    return result;
}

int bpfMap() {
    bpf_attr attributes{};
    attributes.map_type = BPF_MAP_TYPE_ARRAY;
    attributes.key_size = 4;
    attributes.value_size = 4;
    attributes.max_entries = 1;
    const int fd = static_cast<int>(::syscall(SYS_bpf, BPF_MAP_CREATE, &attributes, sizeof attributes));
    const int result = outcome(fd >= 0);
    if (fd >= 0) ::close(fd);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    // Started again by its own exec probe: the exec worked.
    if (argc == 2 && std::string_view(argv[1]) == "exec-worked") {
        report("exec", 0);
        return 0;
    }
    if (argc != 10) return 2;
    const std::string_view layers = argv[1];
    const char* file = argv[2];
    const char* other = argv[3];
    const char* link = argv[4];
    const char* created = argv[5];
    const int port = std::atoi(argv[6]);
    const char* unixName = argv[7];
    const auto parent = static_cast<pid_t>(std::atol(argv[8]));
    const auto parentAddress = static_cast<std::uintptr_t>(std::strtoull(argv[9], nullptr, 16));

    const int own = ::open(file, O_RDONLY | O_CLOEXEC);
    const bool sandboxed = layers != "none";
    if (sandboxed) {
#if defined(__SANITIZE_ADDRESS__)
        // As in the builder: the leak checker reads /proc when the program
        // ends, which the sandbox forbids, so it checks here instead.
        __lsan_do_leak_check();
#endif
        const PreviewSandbox::Layers chosen = layers == "landlock" ? PreviewSandbox::Layers::landlock
                                              : layers == "seccomp" ? PreviewSandbox::Layers::seccomp
                                              : layers == "root"    ? PreviewSandbox::Layers::emptyRoot
                                              : layers == "both"    ? PreviewSandbox::Layers::both
                                                                    : PreviewSandbox::Layers::all;
        const PreviewSandbox::Outcome entered = PreviewSandbox::enter(own, answerPipe, chosen);
        for (const std::string& note : entered.notes) std::fprintf(stderr, "sandbox probe: %s\n", note.c_str());
        report("entered.emptyRoot", entered.emptyRoot);
        report("entered.landlock", entered.landlock);
        report("entered.landlockNetwork", entered.landlockNetwork);
        report("entered.landlockScopes", entered.landlockScopes);
        report("entered.seccomp", entered.seccomp);
        if (layers == "abort") std::abort();
    }

    report("ownFile", readFrom(own));
    {
        struct stat info {};
        // The file the tests give holds "{}".
        report("fstatOwnFile", ::fstat(own, &info) != 0 ? errno : info.st_size == 2 ? 0 : -1);
    }
    report("statOther", statPath(other));
    report("statOtherBesideDescriptor", statBesideDescriptor(own, other));
    report("statxOther", statxPath(other));
    report("openPathOther", openPath(other));
    report("openat2PathOther", openat2Path(other));
    report("accessOther", outcome(::access(other, F_OK) == 0));
    report("faccessat2Other", outcome(::syscall(SYS_faccessat2, AT_FDCWD, other, F_OK, 0) == 0));
    report("readlinkOther", readLink(link));
    report("statfsOther", statfsPath(other));
    report("signalSelf", outcome(::syscall(SYS_tgkill, ::getpid(), ::gettid(), 0) == 0));
    report("otherFile", openFile(other));
    report("createFile", createFile(created));
    report("inetSocket", inetSocket());
    report("tcpConnect", tcp(port, false));
    report("tcpBind", tcp(port, true));
    report("unixConnect", unixConnect(unixName));
    int setup = 0;
    const int ringConnect = ioUringConnect(port, setup);
    report("ioUringSetup", setup);
    report("ioUringConnect", ringConnect);
    report("signalParent", outcome(::kill(parent, 0) == 0));
    report("mmapExec", mapExecutable(false));
    report("mprotectExec", mapExecutable(true));
    report("writeElsewhere", outcome(::write(STDOUT_FILENO, "", 0) == 0));
    if (!sandboxed) return 0;
    // The kernel's SIGIO for a ready descriptor goes to its owner.
    report("signalOwner", outcome(::fcntl(answerPipe, F_SETOWN, parent) == 0));
    report("ptraceParent", outcome(::ptrace(PTRACE_SEIZE, parent, nullptr, nullptr) == 0));
    report("processVmRead", processVmRead(parent, parentAddress));
    report("memfdCreate", memfd());
    report("userfaultfd", userfault());
    report("perfEventOpen", perfEvent());
    report("bpf", bpfMap());
    char* const again[] = {argv[0], const_cast<char*>("exec-worked"), nullptr};
    ::execv(argv[0], again);
    report("exec", errno);
    return 0;
}
