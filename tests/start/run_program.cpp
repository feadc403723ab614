/*
 * Starts a program with posix_spawn, gathers what it writes to two pipes until both reach their
 * end, and only then reaps it for its status. The scratch directory must outlive the run, since
 * plainEnvironment puts its path into HOME and XDG_RUNTIME_DIR and its destructor deletes it.
 * Failures come back as values, not exceptions: a status of -1, or an empty scratch path.
 */
#include "run_program.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrelle::test {

// The pointers lead into the strings' own buffers, so the strings must outlive the result and stay
// unchanged while it is used.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

Run runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& stopAt)
{
    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = environment;
    int out[2];
    int err[2];
    // Close-on-exec keeps the pipes' own descriptors out of the program; the copies that dup2
    // makes at 1 and 2 stay open.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, arguments[0].c_str(), &actions, nullptr,
                                    pointers(arguments).data(), pointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, read would never report the end of the output.
    close(out[1]);
    close(err[1]);
    // Both pipes are read as the program writes, so that neither fills up
    // and stops it.
    Run run;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&run.out, &run.err};
    for (int open = 2; open > 0;) {
        // The wait starts afresh at each call, so it limits silence, not the whole run.
        const int ready = poll(fds, 2, 120000);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            if (ready == 0)
                run.err += "\n(the test: no output for 120 s, the program is killed)\n";
            if (spawned == 0)
                kill(pid, SIGKILL);
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
                // The whole text is searched, as stopAt may arrive split between two reads.
                if (spawned == 0 && !stopAt.empty() && run.err.find(stopAt) != std::string::npos)
                    kill(pid, SIGTERM);
            } else {
                close(fds[i].fd);
                // poll skips a negative descriptor, so the other pipe is read on alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds)
        if (fd.fd >= 0)
            close(fd.fd);
    if (spawned != 0)
        return run;
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit with 1 gives 1; an end by SIGTERM (15) gives 143.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

ScratchDirectory::ScratchDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrelle-start-XXXXXX").string();
    // mkdtemp fills in the X's in place; if it fails, m_path stays empty and the destructor
    // removes nothing.
    if (mkdtemp(pattern.data()))
        m_path = pattern; // mode 0700, as XDG_RUNTIME_DIR must be
}

ScratchDirectory::~ScratchDirectory()
{
    if (!m_path.empty())
        std::filesystem::remove_all(m_path);
}

std::vector<std::string> plainEnvironment(const ScratchDirectory& scratch,
                                          const std::vector<std::string>& more)
{
    std::vector<std::string> environment = {
        "PATH=/usr/bin:/bin", "HOME=" + scratch.path().string(), "LANG=C.UTF-8",
        "XDG_RUNTIME_DIR=" + scratch.path().string()};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + '=' + value);
    environment.insert(environment.end(), more.begin(), more.end());
    return environment;
}

} // namespace vantrelle::test
