// Readable record of what a played game did, gathered by comparing the game's state frame by
// frame: scenes, windows, day and points, deductions, events, sources, sounds and messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kit {
class FakeBackend;
}
class Scene;
class Window;

class GameLog {
  public:
    // Starts watching a new run of the game on this backend: its whole state is new to the log.
    void Watch(kit::FakeBackend& fake);
    // Records every change since the last call.
    void Observe();
    // Adds a line; a line equal to the one before is counted instead ("... (x3)").
    void Note(const std::string& line);
    std::vector<std::string> lines() const;

    // A Shift-JIS text of the game as UTF-8, for the log.
    static std::string Readable(const std::string& sjis);

  private:
    void ObserveScene();
    void ObserveWindows();
    void ObserveListing();
    void ObservePlayer();
    void ObserveEvents();
    void ObserveSounds();
    void ObserveDialogs();
    std::string DescribeWindow(const std::string& slot, Window* window) const;
    std::string SoundName(int handle) const;

    kit::FakeBackend* fake_ = nullptr;
    std::vector<std::pair<std::string, int>> lines_;
    std::vector<std::int32_t> listed_;
    Scene* scene_ = nullptr;
    std::map<std::string, Window*> windows_;
    std::int32_t day_ = 0;
    std::int32_t points_ = -1;
    std::size_t history_ = 0;
    std::set<std::int32_t> owned_;
    std::set<std::int32_t> occurred_;
    std::size_t soundCalls_ = 0;
    std::size_t messageBoxes_ = 0;
    std::size_t fileDialogs_ = 0;
};
