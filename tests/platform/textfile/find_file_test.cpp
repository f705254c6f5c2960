#include "find_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stdlib.h>

#include <string>

namespace {

// A folder of its own under the system's temporary folder, removed afterwards.
struct Carpeta {
  Carpeta() {
    std::string pattern = (std::filesystem::temp_directory_path() / "find-file-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~Carpeta() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::filesystem::path path_;
};

TEST(FindFileNoCaseTest, FindsARegularFileByNameWhateverTheCase) {
  const Carpeta dir;
  ASSERT_FALSE(dir.path().empty());
  std::ofstream(dir / "0917201000666032009.txt") << "x";
  std::filesystem::create_directories(dir / "OTRO.TXT");
  std::ofstream(dir / "Exacto.TXT") << "x";
  std::ofstream(dir / "exacto.txt") << "x";

  EXPECT_EQ(textfile::FindFileNoCase(dir.path(), "0917201000666032009.TXT"), dir / "0917201000666032009.txt");
  EXPECT_EQ(textfile::FindFileNoCase(dir.path(), "exacto.txt"), dir / "exacto.txt") << "an exact match first";
  EXPECT_EQ(textfile::FindFileNoCase(dir.path(), "otro.txt"), std::nullopt) << "a folder is no file";
  EXPECT_EQ(textfile::FindFileNoCase(dir.path(), "falta.txt"), std::nullopt);
  EXPECT_EQ(textfile::FindFileNoCase(dir / "no-existe", "exacto.txt"), std::nullopt);
  // Only a name of the folder is looked for, never a path out of it.
  EXPECT_EQ(textfile::FindFileNoCase(dir / "OTRO.TXT", "../exacto.txt"), std::nullopt);
  EXPECT_EQ(textfile::FindFileNoCase(dir.path(), ".."), std::nullopt);
  EXPECT_EQ(textfile::FindFileNoCase("", "exacto.txt"), std::nullopt);

  // Among names that differ only in case, and none exact, always the least: the same file
  // whoever asks and whatever order the folder lists them in.
  std::ofstream(dir / "pagos.ZIP") << "x";
  std::ofstream(dir / "PAGOS.zip") << "x";
  EXPECT_EQ(textfile::FindFileNoCase(dir.path(), "Pagos.Zip"), dir / "PAGOS.zip");
  // A folder that cannot be read says so.
  const auto fallida = textfile::SearchFileNoCase(dir / "0917201000666032009.txt", "x.txt");
  EXPECT_FALSE(fallida.path);
  EXPECT_TRUE(fallida.error);
}

}  // namespace
