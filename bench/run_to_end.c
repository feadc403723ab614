/* Runs a program to its end, its output thrown away, and reports how long
 * it took from the fork to its end and its peak resident memory.
 *
 *   run_to_end PROGRAM [ARGUMENT...]
 *
 * Prints one line: "ended_ms=T peak_kb=K status=S", where K is the child's
 * ru_maxrss and S its exit status (128 + the signal if one ended it). Exit
 * status 0 if it could be run, 1 if not, 2 on bad usage. */
#define _POSIX_C_SOURCE 200809L
#define _DEFAULT_SOURCE

#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

int main(int argc, char* argv[])
{
    if (argc < 2) {
        fputs("usage: run_to_end PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const double start = now_ms();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("run_to_end: fork");
        return 1;
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) < 0) {
        perror("run_to_end: wait4");
        return 1;
    }
    const double ended = now_ms() - start;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (code == 127) {
        fprintf(stderr, "run_to_end: cannot run %s\n", argv[1]);
        return 1;
    }
    printf("ended_ms=%.2f peak_kb=%ld status=%d\n", ended, usage.ru_maxrss, code);
    return 0;
}
