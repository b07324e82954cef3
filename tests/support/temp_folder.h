#pragma once
// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when the object goes. TWorkingFolder also makes it the working folder for its lifetime, for
// code that reads and writes names relative to it.
#include <filesystem>
#include <string>

class TTempFolder {
 public:
  explicit TTempFolder(const std::string& prefix = "vorpel");
  virtual ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return Dir; }
  // The full name of a file in the folder ("a/b.txt" with "/" or the system's separator).
  std::string File(const std::string& name) const;
  // Writes the bytes to the file, making the folders on the way; answers its full name.
  std::string Write(const std::string& name, const std::string& bytes) const;
  // The file's bytes (empty when it cannot be read).
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path Dir;
};

class TWorkingFolder : public TTempFolder {
 public:
  explicit TWorkingFolder(const std::string& prefix = "vorpel");
  ~TWorkingFolder() override;

 private:
  std::filesystem::path Previous;
};
