// A GoogleTest main that runs every case in a process of its own. The system object, the
// printer manager and the job controller live as long as the process, so a case must not
// meet what another made of them. ctest runs one case per process already; when several
// are selected (a run by hand), the program runs itself once per case and sums up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// LeakSanitizer reads its suppressions from here, however the program is started.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" YDN_TEST_SUPPORT_DIR "/lsan.supp:print_suppressions=0";
}

namespace {

// Set in the processes that run one case each.
constexpr const char* kOneCase = "YDN_TEST_ONE_CASE";

// Runs this program again with the arguments; its standard output is returned in out
// when out is given. The result is the exit status, or -1.
int RunSelf(const std::vector<std::string>& args, std::string* out) {
  int fds[2];
  if (out && pipe(fds) != 0) return -1;
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (out) {
      dup2(fds[1], 1);
      close(fds[0]);
      close(fds[1]);
    }
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  if (out) {
    close(fds[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) out->append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The cases the filter selects, from the program's own list of them.
std::vector<std::string> SelectedCases(std::vector<std::string> args) {
  args.push_back("--gtest_list_tests");
  std::string list;
  if (RunSelf(args, &list) != 0) return {};
  std::vector<std::string> cases;
  std::string suite;
  for (std::size_t pos = 0; pos < list.size();) {
    std::size_t end = list.find('\n', pos);
    if (end == std::string::npos) end = list.size();
    std::string line = list.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty()) continue;
    if (line[0] != ' ') {
      suite = line.substr(0, line.find(' '));  // "Suite." with any comment cut off
    } else {
      line = line.substr(line.find_first_not_of(' '));
      cases.push_back(suite + line.substr(0, line.find(' ')));
    }
  }
  return cases;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::vector<std::string> args(argv, argv + argc);
  ::testing::InitGoogleTest(&argc, argv);
  const std::string filter = GTEST_FLAG_GET(filter);
  // A filter that is a plain name selects one case at most.
  if (std::getenv(kOneCase) || GTEST_FLAG_GET(list_tests) ||
      filter.find_first_of("*?:-") == std::string::npos)
    return RUN_ALL_TESTS();
  const std::vector<std::string> cases = SelectedCases(args);
  if (cases.size() <= 1) return RUN_ALL_TESTS();

  setenv(kOneCase, "1", 1);
  std::vector<std::string> failed;
  for (const std::string& name : cases) {
    std::vector<std::string> one = args;
    one.push_back("--gtest_filter=" + name);
    if (RunSelf(one, nullptr) != 0) failed.push_back(name);
  }
  std::printf("[ PROCESSES ] %zu cases, each in a process of its own; %zu failed\n", cases.size(),
              failed.size());
  for (const std::string& name : failed) std::printf("[  FAILED  ] %s\n", name.c_str());
  return failed.empty() ? 0 : 1;
}
