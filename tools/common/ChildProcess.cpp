// Child processes on posix_spawn (see ChildProcess.h).
#include "tools/common/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>

// POSIX leaves it to the program to declare this variable, a list of NAME=value strings ended by a
// null pointer, which the loops below rely on.
extern char** environ;

std::vector<char*> ArgumentVector(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> CurrentEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.push_back(*entry);
    return environment;
}

std::vector<std::string> EnvironmentWithDisplay(const std::string& display) {
    std::vector<std::string> environment;
    // The eight characters compared include the equals sign, so a variable whose name merely
    // begins with DISPLAY is kept.
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0)
            environment.push_back(*entry);
    environment.push_back("DISPLAY=" + display);
    return environment;
}

int SpawnQuiet(std::vector<std::string> arguments, const std::vector<std::string>& environment,
               int closeInChild) {
    if (arguments.empty())
        return -1;
    // The pointers lead into `arguments`, which is taken by value so that it is writable and lives
    // until the spawn is done. The environment is const and needs the copy below for the same
    // reason.
    std::vector<char*> argv = ArgumentVector(arguments);
    std::vector<std::string> environmentCopy = environment;
    std::vector<char*> envp = ArgumentVector(environmentCopy);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (closeInChild >= 0)
        posix_spawn_file_actions_addclose(&actions, closeInChild);
    // These actions run in the child only; the caller's own output stays where it was.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns an error number instead of setting errno, so 0 means success.
    const bool spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return spawned ? pid : -1;
}

void StopProcess(int pid) {
    // kill treats 0 and negative numbers as groups of processes, so the -1 of a failed SpawnQuiet
    // must not reach it.
    if (pid > 0) {
        kill(pid, SIGTERM);
        // Collects the exit status, without which the ended child would stay behind as a zombie.
        waitpid(pid, nullptr, 0);
    }
}

std::string CommandOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}
