// PulseAudio, the sound server of most Linux desktops, on a socket of the test's own,
// with one null sink as the default sink: what a program plays there can be recorded
// from the sink's monitor, exactly as the server mixed it. Nothing of the machine's or
// a user's configuration is read. Started by the constructor, which waits until the
// server answers; stopped on destruction (with the recorder).
#pragma once

#include <string>
#include <vector>

#include "tools/common/ScratchFolder.h"

class PulseServer {
  public:
    PulseServer();
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    bool running() const { return ready_; }
    // PULSE_SERVER, for the programs that should play there.
    std::vector<std::string> Environment() const;
    // Records the sink's monitor into a file: raw 44100 Hz stereo signed 16-bit frames,
    // from now until StopRecording. False when the recorder did not start.
    bool StartRecording(const std::string& path);
    void StopRecording();
    // How many streams play on the sink now.
    int Streams() const;
    // How often a stream on the server ran dry so far (the server plays silence then and
    // the stream's later sound comes that much later).
    int Underruns() const;
    // Ends the server at once (SIGKILL), as a crash would.
    void Kill();
    // What went wrong, for failure messages: the server's log.
    std::string Describe() const;

  private:
    std::string Socket() const { return folder_.path() + "/native"; }
    ScratchFolder folder_{"vemtra-pulse"}; // home, runtime folder, socket, script and log
    int pid_ = -1;
    int recorder_ = -1;
    bool ready_ = false;
};
