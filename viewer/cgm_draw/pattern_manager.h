#pragma once
// Qt brushes for the interpreter's fill patterns, built once for each distinct pattern and kept
// as long as the manager (one per view, so that redraws reuse them).
#include <memory>

class QBrush;

namespace cgm {
struct PATTERN;
}

namespace viewer {

class PatternManagerInternal;

class PatternManager {
public:
    PatternManager();
    ~PatternManager();
    PatternManager(const PatternManager&) = delete;
    PatternManager& operator=(const PatternManager&) = delete;

    // The brush of a pattern with the same size and cells (built on first use); a null pattern
    // gives solid black. The brush lives as long as the manager.
    const QBrush* brushForPattern(const cgm::PATTERN* pattern);

private:
    std::unique_ptr<PatternManagerInternal> internal_;
};

}  // namespace viewer
