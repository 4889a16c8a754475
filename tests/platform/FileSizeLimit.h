#pragma once
// Runs code where the disk refuses bytes, as a full one does: in a child
// process whose files cannot grow past a size. SIGXFSZ is ignored there, so a
// write past the size fails (EFBIG) instead of ending the process.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace FileSizeLimit {

// The text `action` returns when run in a child process whose files cannot
// grow past `bytes`; how the child ended is added when it did not end normally.
inline std::string RunUnder(rlim_t bytes, const std::function<std::string()>& action) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return "no child process";
    }
    if (child == 0) {
        close(pipeEnds[0]);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        std::string text = "the limit could not be set";
        if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && bytes <= limit.rlim_max) {
            limit.rlim_cur = bytes;
            if (setrlimit(RLIMIT_FSIZE, &limit) == 0) {
                try {
                    text = action();
                } catch (...) {
                    text = "an exception escaped";
                }
            }
        }
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t n = write(pipeEnds[1], text.data() + sent, text.size() - sent);
            if (n <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(n);
        }
        // Leaves without the parent's exit handlers and buffered output.
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        text += " (the child process ended with status " + std::to_string(status) + ")";
    }
    return text;
}

}  // namespace FileSizeLimit
