#pragma once
// The view factory: the kind of view for a file, chosen by the type name that file
// identification gives it.
#include <string>

class QWidget;

namespace viewer {

class Observer;
class YViewer;

using ViewCreator = YViewer* (*)(QWidget* parent, const char* name, unsigned flags, const char* file,
                                 Observer& observer);

struct ViewEntry {
    const char* typeName;
    ViewCreator create;
};

// Searched in order; the first row whose name equals the file's type name makes the view.
extern const ViewEntry entries[];
extern const int entryCount;

// The view of the file, or null when the file is not identified or no row takes its type.
YViewer* getYViewer(QWidget* parent, const char* name, const char* file, Observer& observer);

// A CGM view (no CGM+ traces) whose mouse presses, moves and releases theMuncher eats.
YViewer* createCgmViewer(QWidget* parent, const char* name, unsigned flags, const char* file, Observer& observer);
YViewer* createRasterViewer(QWidget* parent, const char* name, unsigned flags, const char* file, Observer& observer);

// Shows the text in the critical box "Internal Error" and ends the process with status -1.
[[noreturn]] void internalError(const std::string& text);

}  // namespace viewer
