/*
 * Spreads numbered runs over forked processes and gathers their results through one pipe per
 * worker. Each worker plays a fixed stride of the indices and writes every result as one raw
 * Record; the parent polls the pipes, reassembles the records and stores each result at its index,
 * so the order of arrival does not matter. A closed pipe marks a worker's end, after which the
 * parent reaps the children and judges their exit codes. With one job or one run everything
 * happens in the calling process, without fork or pipe.
 */
#include "harness/RunPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#define QZ_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_LEAK_CHECKED 1
#endif
#endif
#ifdef QZ_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// _exit() skips the leak check a sanitized process makes at its end; a worker asks for it, and
// one that leaked ends with the checker's own exit code.
void checkLeaksBeforeExit() {
#ifdef QZ_LEAK_CHECKED
    __lsan_do_leak_check();
#endif
}

// Crosses the pipe as raw bytes, so RunResult must stay trivially copyable: a pointer or
// std::string in it would mean nothing in the parent.
struct Record {
    int index = 0;
    RunResult result;
};

struct Worker {
    pid_t pid = -1;
    // The read end in the parent; -1 once closed, which takes the worker out of polling.
    int fd = -1;
    // Bytes of a record not yet complete.
    char pending[sizeof(Record)] = {};
    size_t pendingSize = 0;
};

// A pipe may take only part of the bytes, so this loops until all are written; an interrupted
// write is tried again.
bool writeAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

[[noreturn]] void workerMain(int first, int step, int count,
                             const std::function<RunResult(int)>& run, int fd) {
    // With 3 jobs and 8 runs, worker 0 plays 0, 3, 6, worker 1 plays 1, 4, 7 and worker 2 plays 2,
    // 5.
    for (int index = first; index < count; index += step) {
        Record record;
        record.index = index;
        record.result = run(index);
        if (!writeAll(fd, &record, sizeof record)) {
            _exit(3);
        }
    }
    close(fd);
    checkLeaksBeforeExit();
    _exit(0);
}

// Reads what the worker has sent; false once its pipe is closed.
bool drain(Worker& worker, std::vector<RunResult>& results, std::vector<bool>& received, int& done,
           const std::function<void(int)>& progress) {
    char buffer[sizeof(Record) * 16];
    const ssize_t got = read(worker.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
        return true;
    }
    if (got <= 0) {
        return false;
    }
    // A read need not end on a record boundary, so bytes gather in pending, which keeps an
    // unfinished record for the next call.
    for (ssize_t i = 0; i < got; ++i) {
        worker.pending[worker.pendingSize++] = buffer[i];
        if (worker.pendingSize == sizeof(Record)) {
            Record record;
            std::memcpy(&record, worker.pending, sizeof record);
            worker.pendingSize = 0;
            // An index out of range or seen before is dropped, so done counts distinct runs and
            // reaches count only when every one has arrived.
            if (record.index >= 0 && record.index < static_cast<int>(results.size()) &&
                !received[record.index]) {
                results[record.index] = record.result;
                received[record.index] = true;
                progress(++done);
            }
        }
    }
    return true;
}

std::string describeExit(int status) {
    if (WIFSIGNALED(status)) {
        return std::string("was killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    }
    return "exited with code " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

bool runInWorkers(int count, int jobs, const std::function<RunResult(int)>& run,
                  const std::function<void(int)>& progress, std::vector<RunResult>* results,
                  std::ostream& err) {
    results->assign(static_cast<size_t>(count), RunResult{});
#ifdef __EMSCRIPTEN__
    // The web build cannot start processes; one gives the same results, only slower.
    jobs = 1;
#endif
    if (jobs <= 1 || count <= 1) {
        for (int index = 0; index < count; ++index) {
            (*results)[index] = run(index);
            progress(index + 1);
        }
        return true;
    }
    jobs = std::min(jobs, count);
    // A worker must not write out what this process had buffered.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::vector<Worker> workers(static_cast<size_t>(jobs));
    for (int k = 0; k < jobs; ++k) {
        int fds[2];
        if (pipe(fds) != 0) {
            err << "quenzel-sim: cannot open a pipe to a worker (" << std::strerror(errno)
                << "); run with fewer --jobs\n";
            return false;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // The child inherits the read ends of earlier workers; kept open here, they would let
            // those workers go on writing after the parent had closed its own copies.
            for (int other = 0; other < k; ++other) {
                close(workers[other].fd);
            }
            workerMain(k, jobs, count, run, fds[1]);
        }
        // The parent must drop its write end, or read would never report the end of the pipe.
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            err << "quenzel-sim: cannot start a worker process (" << std::strerror(errno)
                << "); run with fewer --jobs\n";
            return false;
        }
        workers[k].pid = pid;
        workers[k].fd = fds[0];
    }
    std::vector<bool> received(static_cast<size_t>(count), false);
    int done = 0;
    std::vector<pollfd> polls;
    for (int open = jobs; open > 0;) {
        polls.clear();
        for (const Worker& worker : workers) {
            if (worker.fd >= 0) {
                polls.push_back(pollfd{worker.fd, POLLIN, 0});
            }
        }
        // An interrupted poll falls through: revents is still 0 in the entries, so nothing is
        // drained and the loop polls again.
        if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) {
            // Workers whose pipe is closed stop at their next result.
            for (Worker& worker : workers) {
                if (worker.fd >= 0) {
                    close(worker.fd);
                    worker.fd = -1;
                }
            }
            break;
        }
        for (Worker& worker : workers) {
            if (worker.fd < 0) {
                continue;
            }
            for (const pollfd& entry : polls) {
                // Any event counts, since a closed pipe can report POLLHUP without POLLIN; read
                // then returns 0.
                if (entry.fd == worker.fd && entry.revents != 0 &&
                    !drain(worker, *results, received, done, progress)) {
                    close(worker.fd);
                    worker.fd = -1;
                    --open;
                }
            }
        }
    }
    bool ok = true;
    for (int k = 0; k < jobs; ++k) {
        int status = 0;
        waitpid(workers[k].pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            err << "quenzel-sim: the worker playing runs " << k + 1 << ", " << k + 1 + jobs
                << ", ... " << describeExit(status)
                << " before it had finished; run again with --jobs 1 to see its error\n";
            ok = false;
        }
    }
    // Clean exits alone do not suffice: every index must also have arrived.
    return ok && done == count;
}
