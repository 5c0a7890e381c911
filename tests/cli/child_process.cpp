/*
 * Starts the program under test with posix_spawnp, with standard input from /dev/null, standard
 * output piped, sent to /dev/full or closed, and standard error piped. It then reads both pipes to
 * their end and waits for the exit status. Pipe and File_Actions release their descriptors and
 * spawn actions when Run returns or throws. Run must close the parent's write ends before Drain,
 * or neither pipe would ever reach end of file.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace child_process {
namespace {

// Takes the error number as a parameter because posix_spawn and its file-action calls return it,
// while the other system calls leave it in errno.
[[noreturn]] void Fail(const std::string& What, int Error) {
  throw std::runtime_error(What + ": " + std::strerror(Error));
}

std::vector<std::string> Command_Line(const std::vector<std::string>& Arguments,
                                      const std::string& Wrapper) {
  std::vector<std::string> Words;
  // The launcher is split at white space, so an all-blank value adds no words; when one is
  // present, its first word becomes Words[0], the file that posix_spawnp looks up on PATH.
  if (const char* Launcher = std::getenv("VUX_E2E_LAUNCHER")) {
    std::istringstream Stream(Launcher);
    for (std::string Word; Stream >> Word;) Words.push_back(Word);
  }
  if (!Wrapper.empty()) Words.push_back(Wrapper);
  const char* Program = std::getenv("VUX_E2E_PROGRAM");
  Words.push_back(Program != nullptr && *Program != '\0' ? Program : VUX_E2E_DEFAULT_PROGRAM);
  Words.insert(Words.end(), Arguments.begin(), Arguments.end());
  return Words;
}

class Pipe {
 public:
  Pipe() {
    // O_CLOEXEC keeps every pipe end out of the child except the copies that adddup2 places on
    // descriptors 1 and 2, since dup2 clears the flag on the copy.
    if (pipe2(Ends, O_CLOEXEC) != 0) Fail("pipe", errno);
  }
  ~Pipe() {
    Close_Read();
    Close_Write();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int Read_End() const { return Ends[0]; }
  int Write_End() const { return Ends[1]; }
  void Close_Read() { Close(Ends[0]); }
  void Close_Write() { Close(Ends[1]); }

 private:
  // Setting End to -1 lets the destructor run after Close_Write without closing a descriptor
  // number that may since have been reused.
  static void Close(int& End) {
    if (End >= 0) ::close(End);
    End = -1;
  }
  int Ends[2] = {-1, -1};
};

class File_Actions {
 public:
  File_Actions() { posix_spawn_file_actions_init(&Actions); }
  ~File_Actions() { posix_spawn_file_actions_destroy(&Actions); }
  File_Actions(const File_Actions&) = delete;
  File_Actions& operator=(const File_Actions&) = delete;
  posix_spawn_file_actions_t* Get() { return &Actions; }

 private:
  posix_spawn_file_actions_t Actions;
};

void Check_Action(int Result, const char* What) {
  if (Result != 0) Fail(What, Result);
}

// Reads both pipes until the child has closed them, whichever fills first.
void Drain(int Out_Fd, std::string& Out, int Err_Fd, std::string& Err) {
  // Both pipes are polled together: reading one to its end first would hang if the child filled
  // the other pipe and blocked writing to it.
  pollfd Fds[2] = {{Out_Fd, POLLIN, 0}, {Err_Fd, POLLIN, 0}};
  std::string* Sinks[2] = {&Out, &Err};
  int Open = 0;
  for (const pollfd& Fd : Fds) Open += Fd.fd >= 0;
  while (Open > 0) {
    if (::poll(Fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      Fail("poll", errno);
    }
    for (int I = 0; I < 2; ++I) {
      if (Fds[I].fd < 0 || Fds[I].revents == 0) continue;
      char Buffer[4096];
      const ssize_t Got = ::read(Fds[I].fd, Buffer, sizeof Buffer);
      if (Got < 0 && errno == EINTR) continue;
      if (Got < 0) Fail("read", errno);
      // read returns 0 only once every write end of that pipe is closed, so this is the pipe's end
      // of file.
      if (Got == 0) {
        Fds[I].fd = -1;  // negative descriptors are skipped by poll
        --Open;
      } else {
        Sinks[I]->append(Buffer, static_cast<std::size_t>(Got));
      }
    }
  }
}

}  // namespace

Outcome Run(const std::vector<std::string>& Arguments, Output_To Where,
            const std::string& Wrapper) {
  const std::vector<std::string> Words = Command_Line(Arguments, Wrapper);
  std::vector<char*> Argv;
  // Argv points into Words, which outlives the spawn; the trailing null pointer ends the list as
  // exec requires.
  for (const std::string& Word : Words) Argv.push_back(const_cast<char*>(Word.c_str()));
  Argv.push_back(nullptr);

  Pipe Out;
  Pipe Err;
  File_Actions Actions;
  Check_Action(posix_spawn_file_actions_addopen(Actions.Get(), 0, "/dev/null", O_RDONLY, 0),
               "redirect standard input");
  switch (Where) {
    case Output_To::PIPE:
      Check_Action(posix_spawn_file_actions_adddup2(Actions.Get(), Out.Write_End(), 1),
                   "redirect standard output");
      break;
    // Writes to /dev/full fail with ENOSPC, and writes to a closed descriptor 1 fail with EBADF;
    // the failure tests use both.
    case Output_To::DEV_FULL:
      Check_Action(posix_spawn_file_actions_addopen(Actions.Get(), 1, "/dev/full", O_WRONLY, 0),
                   "redirect standard output");
      break;
    case Output_To::CLOSED:
      Check_Action(posix_spawn_file_actions_addclose(Actions.Get(), 1), "close standard output");
      break;
  }
  Check_Action(posix_spawn_file_actions_adddup2(Actions.Get(), Err.Write_End(), 2),
               "redirect standard error");

  pid_t Child = 0;
  const int Spawned = posix_spawnp(&Child, Argv[0], Actions.Get(), nullptr, Argv.data(), environ);
  if (Spawned != 0) Fail("cannot start " + Words[0], Spawned);
  Out.Close_Write();
  Err.Close_Write();

  Outcome Result;
  Drain(Out.Read_End(), Result.Output, Err.Read_End(), Result.Errors);

  int Status = 0;
  while (::waitpid(Child, &Status, 0) < 0) {
    if (errno != EINTR) Fail("waitpid", errno);
  }
  // A child ended by a signal reports -1, which no exit code from 0 to 255 can equal.
  Result.Exit_Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return Result;
}

}  // namespace child_process
