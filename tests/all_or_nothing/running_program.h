#pragma once

#include <memory>
#include <string>
#include <vector>

namespace allornothing {

// A program started in a folder and left running while the test does something to it or to its
// folder: kill it, start a second one, fill the disk. Its standard output and error go to files
// `scratch`.out and `scratch`.err, read once it has ended.
class RunningProgram {
  public:
    // With `keepInputOpen`, standard input stays open and empty until closeInput(), so a wait
    // for a key lasts until then; otherwise it is at its end from the start.
    RunningProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& folder, const std::string& scratch, bool keepInputOpen);
    // Kills it if it still runs.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const;
    bool running();
    // Ends it at once, as the task manager or a power button would: it runs no code of its own.
    // On Windows the processes it started end with it, as with "End process tree".
    void kill();
    // Holds it still, and lets it go on: so that a test acts at a known point of its run.
    void suspend();
    void resume();
    void closeInput();
    // Waits for its end; its exit status.
    int wait();

    std::string output() const;
    std::string errors() const;

  private:
    struct Process;
    std::unique_ptr<Process> process_;
    std::string scratch_;
};

}  // namespace allornothing
