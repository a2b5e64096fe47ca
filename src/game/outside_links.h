#pragma once
// What a run of the game takes from outside, applied for as long as this
// object lives: the save store, the sound output, the calendar, the
// resource folder and the log's echo of a GameLinks. The engine's and the save record's switches
// for them are process-wide, so this is the one place that sets them; on
// destruction each is put back as it was found. A Game holds one; a test
// that shapes a save record before booting holds one around that.

#include <ctime>
#include <functional>
#include <string>

struct GameLinks;
namespace vl {
class Audio;
class SaveStore;
}

class OutsideLinks {
  public:
    explicit OutsideLinks(const GameLinks& links);
    ~OutsideLinks();
    OutsideLinks(const OutsideLinks&) = delete;
    OutsideLinks& operator=(const OutsideLinks&) = delete;

  private:
    bool store_ = false;
    bool audio_ = false;
    vl::Audio* previousAudio_ = nullptr;
    bool clock_ = false;
    bool echo_ = false;
    std::string previousRoot_;
    bool root_ = false;
};
