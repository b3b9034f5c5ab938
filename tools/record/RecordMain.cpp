// vemtra_record: the demo recorded to a video file with its soundtrack, frame-exact.
//
//   vemtra_record --size 1920x1080 --fps 60 --out vemtra.mp4
//
// Run it in the run folder (it reads data/ and writes VemtraLog.txt there) or give
// --data DIR: then it runs in a temporary folder whose data/ is DIR. An installed
// recorder without either takes the installed data beside it the same way. Bad options, a
// missing data folder and an unwritable output end it with a message and exit code 1.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ProgressReport.h"
#include "platform/RunFolder.h"
#include "RecordOptions.h"
#include "Recorder.h"

namespace {

std::atomic<bool> interrupted{false};

void OnSignal(int) {
    interrupted.store(true);
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "vemtra_record: %s\n", message.c_str());
    return 1;
}

bool IsDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string CurrentDirectory() {
    char path[PATH_MAX];
    return ::getcwd(path, sizeof path) ? path : ".";
}

// A run folder in /tmp whose data/ points at `dataDir`; empty on failure.
std::string MakeRunFolder(const std::string& dataDir) {
    char folder[] = "/tmp/vemtra_record.XXXXXX";
    if (!::mkdtemp(folder))
        return "";
    char target[PATH_MAX];
    if (!::realpath(dataDir.c_str(), target) ||
        ::symlink(target, (std::string(folder) + "/data").c_str()) != 0) {
        ::rmdir(folder);
        return "";
    }
    return folder;
}

void RemoveRunFolder(const std::string& folder) {
    std::remove((folder + "/VemtraLog.txt").c_str());
    std::remove((folder + "/data").c_str());
    ::rmdir(folder.c_str());
}

} // namespace

int main(int argc, char** argv) {
    RecordOptions options;
    const std::string problem = ParseRecordOptions(argc, argv, options);
    if (problem == "help") {
        std::fputs(RecordUsage(), stdout);
        return 0;
    }
    if (!problem.empty())
        return Fail(problem + " (see vemtra_record --help)");

    if (options.out[0] != '/')
        options.out = CurrentDirectory() + "/" + options.out;
    std::string runFolder;
    if (options.dataDir.empty() && !IsDirectory("data"))
        options.dataDir = InstalledDataFolder(ReadRunFolderInputs().programFolder);
    if (options.dataDir.empty()) {
        if (!IsDirectory("data"))
            return Fail("no data folder here: run it in the run folder (with data/) or give --data DIR");
    } else {
        if (!IsDirectory(options.dataDir))
            return Fail("no data folder at " + options.dataDir);
        runFolder = MakeRunFolder(options.dataDir);
        if (runFolder.empty() || ::chdir(runFolder.c_str()) != 0)
            return Fail("cannot make a run folder in /tmp");
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    setenv("SDL_AUDIODRIVER", "dummy", 1); // the sound goes to the file, not to a device

    Recorder recorder(options);
    recorder.cancel = &interrupted;
    ProgressReport progress(stderr, ::isatty(STDERR_FILENO) != 0);
    recorder.onProgress = [&](int64_t done, int64_t total) { progress.Update(done, total); };
    std::string error;
    const bool ok = recorder.Run(error);
    progress.Finish();
    // The temporary run folder goes, unless its log explains a failed start-up.
    if (!ok && recorder.startupFailed() && !runFolder.empty())
        return Fail(error + " (in " + runFolder + ")");
    if (!runFolder.empty())
        RemoveRunFolder(runFolder);
    if (!ok)
        return Fail(error);

    const RecordStats& stats = recorder.stats();
    char took[16];
    FormatDuration(stats.startupSeconds + stats.prerollSeconds + stats.spanSeconds, took, sizeof took);
    std::printf("%s: %lld frames, %.1f MB, %s\n", options.out.c_str(),
                static_cast<long long>(stats.framesStored), stats.fileBytes / 1e6, took);
    return 0;
}
