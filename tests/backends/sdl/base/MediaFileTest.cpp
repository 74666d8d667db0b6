// Reading a sound file: what is opened is judged from its descriptor, and a named pipe, with or
// without a writer behind it, is refused at once without a byte taken from it. POSIX's files
// only: Windows' have no named pipes, no links of this kind and no descriptor flags.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "backends/sdl/audio/SdlMediaDeviceFixtures.h"
#include "backends/sdl/base/MediaFile.h"
#include "ui/Capabilities.h"

#if ZEN_HAS_POSIX
namespace zen::sdl {
namespace {

using namespace zen::sdl::testing;

TEST(MediaFileTest, ReadsAnOrdinaryFileWholeAndThroughALink) {
  ScratchDir dir;
  const Bytes wave = ToneWave(10);
  const std::string path = dir.Write("tone.wav", wave);
  std::filesystem::create_symlink(path, dir / "link.wav");
  for (const std::string& name : {path, dir / "link.wav"}) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ReadMediaFile(name, 1u << 20, bytes, error)) << name << ": " << error;
    EXPECT_EQ(bytes, wave) << name;
  }
}

TEST(MediaFileTest, RefusesWhatIsNotAnOrdinaryFileOfAllowedSize) {
  ScratchDir dir;
  const std::string pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_symlink(pipe, dir / "link-to-pipe");
  std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
  const struct {
    std::string path;
    std::size_t max_bytes;
    const char* error;
  } cases[] = {
      {pipe, 1u << 20, "not an ordinary file"},
      {dir / "link-to-pipe", 1u << 20, "not an ordinary file"},
      {dir / "", 1u << 20, "not an ordinary file"},
      {"/dev/zero", 1u << 20, "not an ordinary file"},
      {dir / "nowhere", 1u << 20, "No such file or directory"},
      {dir / "dangling", 1u << 20, "No such file or directory"},
      {dir.Write("empty", {}), 1u << 20, "empty file"},
      {dir.Write("big", Bytes(101)), 100, "too large (101 bytes)"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes{1};
    std::string error;
    EXPECT_FALSE(ReadMediaFile(c.path, c.max_bytes, bytes, error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_TRUE(bytes.empty()) << c.path;
  }
}

// The case of a file swapped for a pipe after it was looked up: the reader meets the pipe
// itself. This test holds both ends of the pipe, so a reader that waited for a writer would
// not wait, but one that read it would take the bytes queued in it.
TEST(MediaFileTest, APipeWithAWriterIsRefusedAndNotReadFrom) {
  ScratchDir dir;
  const std::string pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int ends = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(ends, 0);
  const Bytes wave = ToneWave(1);
  ASSERT_EQ(::write(ends, wave.data(), wave.size()), static_cast<ssize_t>(wave.size()));

  std::vector<std::uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(ReadMediaFile(pipe, 1u << 20, bytes, error));
  EXPECT_EQ(error, "not an ordinary file");
  Bytes left(wave.size() + 1);
  EXPECT_EQ(::read(ends, left.data(), left.size()), static_cast<ssize_t>(wave.size()));
  ::close(ends);
}

TEST(MediaFileTest, AnOrdinaryFileOpensAsADescriptorThatBlocksAndIsNotInherited) {
  ScratchDir dir;
  std::uint64_t size_bytes = 0;
  std::string error;
  const int fd = OpenOrdinaryFile(dir.Write("f", Bytes(7)), size_bytes, error);
  ASSERT_GE(fd, 0) << error;
  EXPECT_EQ(size_bytes, 7u);
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  ::close(fd);
  EXPECT_EQ(OpenOrdinaryFile(dir / "", size_bytes, error), -1);
  EXPECT_EQ(error, "not an ordinary file");
}

}  // namespace
}  // namespace zen::sdl
#endif

namespace zen::sdl {
namespace {

using namespace zen::sdl::testing;

// A folder and a file named with Cyrillic letters and spaces, as a player's install folder may
// be: the UTF-8 name that the game builds opens, whatever the system's code page.
TEST(MediaFileNamesTest, AUtf8NameBeyondAsciiOpens) {
  ScratchDir dir;
  const std::filesystem::path folder =
      std::filesystem::path(dir / "") / std::filesystem::path(u8"Игры/Мой Zennovar");
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / std::filesystem::path(u8"звук удара.dat");
  const Bytes wave = ToneWave(10);
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(wave.data()),
              static_cast<std::streamsize>(wave.size()));
  }
  const std::u8string name = file.u8string();
  const std::string utf8(name.begin(), name.end());
  std::vector<std::uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(ReadMediaFile(utf8, 1u << 20, bytes, error)) << error;
  EXPECT_EQ(bytes, wave);
}

}  // namespace
}  // namespace zen::sdl
