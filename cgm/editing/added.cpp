#include "cgm/editing/added.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cgm/stream/memory.h"
#include "cgm/stream/messages.h"

namespace cgm {

namespace {

void FreeList(AddedGpe* node)
{
    while (node) {
        AddedGpe* next = node->next;
        ReleaseGpe(&node->gpe);
        Free(node);
        node = next;
    }
}

// The aux metafile this process made: its name and identity, so that a later open can tell it
// from a file put in its place.
struct AuxIdentity {
    std::string name;
    dev_t device = 0;
    ino_t inode = 0;
};
AuxIdentity auxMade;

int AuxOpenFailed(const std::string& name, int fd, char* message)
{
    if (fd >= 0) close(fd);
    SetMessage(message, "%%YQB-E-AUX, Could not open aux file: %s", name.c_str());
    return 1;
}

// Made afresh: a stale file of an earlier process with the same id would put foreign bytes
// before the elements written now. Only a regular file of this user is removed.
int CreateAuxFile(const std::string& name, int* out, char* message)
{
    struct stat st;
    if (lstat(name.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || st.st_uid != geteuid()) return AuxOpenFailed(name, -1, message);
        if (unlink(name.c_str()) != 0) return AuxOpenFailed(name, -1, message);
    }
    const int fd = open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return AuxOpenFailed(name, fd, message);
    if (fstat(fd, &st) != 0) return AuxOpenFailed(name, fd, message);
    auxMade = AuxIdentity{name, st.st_dev, st.st_ino};
    *out = fd;
    return 0;
}

}  // namespace

PasteState& CurrentPasteState()
{
    static PasteState state;
    return state;
}

void AddedGpesInit(AddedGpeLists* lists)
{
    FreeList(lists->before);
    FreeList(lists->after);
    *lists = AddedGpeLists{};
    CurrentPasteState() = PasteState{};
}

int GetAuxFileName(std::string& name, char* message)
{
    const char* home = std::getenv("HOME");
    if (!home) {
        SetMessage(message, "%s", "%YQB-E-ENV, Could not get $HOME to access aux file.");
        return 1;
    }
    name = std::string(home) + "/." + std::to_string(getpid()) + ".aux";
    return 0;
}

int GetAuxFile(std::FILE** stream, char* message)
{
    *stream = nullptr;
    std::string name;
    if (GetAuxFileName(name, message)) return 1;
    int fd = -1;
    if (auxMade.name != name) {
        if (CreateAuxFile(name, &fd, message)) return 1;
    } else {
        fd = open(name.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        struct stat st;
        if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != auxMade.device ||
            st.st_ino != auxMade.inode)
            return AuxOpenFailed(name, fd, message);
    }
    *stream = fdopen(fd, "ab");
    if (!*stream) return AuxOpenFailed(name, fd, message);
    return 0;
}

std::FILE* OpenAuxFileForReading(const std::string& name)
{
    const int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    return file;
}

void RmAuxFile()
{
    char message[kMessageSize];
    std::string name;
    if (GetAuxFileName(name, message)) return;
    unlink(name.c_str());
    if (auxMade.name == name) auxMade = AuxIdentity{};
}

}  // namespace cgm
