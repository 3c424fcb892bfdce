#pragma once
// What a view reports about its draws to the window that holds it.

namespace viewer {

class YViewer;

class Observer {
public:
    virtual void message(const char* text) = 0;
    virtual void fatal(const char* text, YViewer* view) = 0;
    // A draw begins; the first progress report follows.
    virtual void start() = 0;
    // Non-zero: go on drawing; 0: abandon the draw.
    virtual int percentComplete(int percent) = 0;
    virtual void finished() = 0;
    // The view is being destroyed.
    virtual void destructing(YViewer*) {}

protected:
    // Windows are never deleted through their observer side.
    ~Observer() = default;
};

}  // namespace viewer
