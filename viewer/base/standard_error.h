#pragma once
// "Closing" standard error: descriptor 2 goes to /dev/null, so that no file opened later
// takes its number and receives the program's messages.

namespace viewer {

void silenceStandardError();

}  // namespace viewer
