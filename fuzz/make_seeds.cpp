// Writes the seed inputs of every fuzz target into OUT/<target>/, made from the stand-in data
// and the data tool's dumps of it, so nothing binary is kept in the repository.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/codec.h"
#include "tools/lib/archive_writer.h"
#include "tools/lib/image_entry.h"
#include "tools/lib/layout_json.h"
#include "tools/lib/map_json.h"
#include "tools/lib/standin.h"

namespace fs = std::filesystem;

namespace {
// Set once from the command line in main, before the first Seed call; each seed path is built on
// it.
fs::path Out;
int Written = 0;

void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(Out / target);
  std::string file = name;
  for (char& c : file)
    if (c == '/' || c == '\\' || c == ' ') c = '_';
  std::ofstream(Out / target / file, std::ios::binary) << bytes;
  ++Written;
}
// "Config.cfg" as the game writes it: each line encoded, CR LF after each. "loose" puts in the
// values an edited file may hold and the game still reads: a score that is not a number, a
// signed hint mask and key codes outside the key table.
std::string SettingsFile(int profiles, int keys, bool loose = false) {
  std::vector<std::string> lines = {"false", "true", "false", "true", "true", "2", "125", "250", "Country", "Player"};
  for (int column = 1; column <= 3; ++column)
    for (int row = 1; row <= 10; ++row) {
      lines.push_back("Name" + std::to_string(row));
      lines.push_back(std::to_string((11 - row) * 100));
    }
  lines.push_back(std::to_string(profiles));
  lines.push_back(profiles > 1 ? "1" : "0");
  for (int i = 0; i < profiles; ++i)
    for (const std::string& l : {"Profile" + std::to_string(i), std::to_string(i + 1), std::to_string(i * 500),
                                 std::string(i % 2 ? "true" : "false"), std::string(loose ? "-1" : "268435455")})
      lines.push_back(l);
  lines.push_back(std::to_string(keys));
  for (int i = 0; i < keys; ++i) lines.push_back(std::to_string(37 + i));
  if (loose) {
    lines[11] = "12x";
    const size_t firstKey = lines.size() - static_cast<size_t>(keys);
    lines[firstKey] = "-1";
    lines[firstKey + 1] = "300";
    lines[firstKey + 2] = "2147483647";
  }
  std::string bytes;
  for (const std::string& l : lines) bytes += EncodeText(l) + "\r\n";
  return bytes;
}

void AddSettingsSeeds() {
  Seed("settings", "two_profiles.cfg", SettingsFile(2, 6));
  Seed("settings", "ten_profiles.cfg", SettingsFile(10, 21));
  Seed("settings", "loose_values.cfg", SettingsFile(2, 6, true));
  const std::string whole = SettingsFile(1, 6);
  Seed("settings", "cut_in_the_tables.cfg", whole.substr(0, whole.size() / 3));
  std::string lf;
  for (char c : whole)
    if (c != '\r') lf += c;
  Seed("settings", "lf_lines.cfg", lf);
}

// A PNG as the tools write it and a 2 x 2 BMP of 24-bit pixels, rows padded to four bytes.
void AddPictureSeeds() {
  Seed("picture_file", "ramp.png", EncodePng(TRgbaPicture(3, 2, 0x80FF4020)));
  // Gives the low n bytes of v, lowest first, as BMP headers need them: le(70, 4) is 46 00 00 00
  // in hex.
  auto le = [](uint32_t v, int n) {
    std::string b;
    for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
  };
  // The file size is 14 + 40 + 16 = 70 bytes, and the pixels start after both headers, at 54. A
  // change to the pixel rows must be carried into the 16 here and in the info header.
  std::string bmp = "BM" + le(14 + 40 + 16, 4) + le(0, 4) + le(14 + 40, 4);
  bmp += le(40, 4) + le(2, 4) + le(2, 4) + le(1, 2) + le(24, 2) + le(0, 4) + le(16, 4) + le(2835, 4) + le(2835, 4) +
         le(0, 4) + le(0, 4);
  // Two pixels of three bytes make 6, and two zero bytes pad the row to 8; two such rows are the
  // 16 bytes declared above.
  for (int row = 0; row < 2; ++row) bmp += std::string("\x10\x20\x30\x40\x50\x60", 6) + std::string(2, '\0');
  Seed("picture_file", "two_by_two.bmp", bmp);
}

void AddHttpReplySeeds() {
  // The length is taken from the body, so the two agree: "OK|1|2|3|p4|rest" gives 16. The head
  // must end in CR LF, because another header line is joined straight to it.
  const auto reply = [](const std::string& head, const std::string& body) {
    return head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  Seed("http_reply", "ok_fields", reply("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n", "OK|1|2|3|p4|rest"));
  Seed("http_reply", "ok_short", reply("HTTP/1.0 200 OK\r\n", "OK"));
  Seed("http_reply", "not_found", reply("HTTP/1.1 404 Not Found\r\n", "no"));
  Seed("http_reply", "redirect", reply("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\n", ""));
  // Chunk sizes count only the data between the line ends: 4 for "OK|a" and 6 for "|b|c|d", with
  // the 0 chunk closing the body.
  Seed("http_reply", "chunked",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nOK|a\r\n6\r\n|b|c|d\r\n0\r\n\r\n");
  // With no length given, the body runs until the connection closes. It also carries two control
  // characters among its fields.
  Seed("http_reply", "no_length", "HTTP/1.0 200 OK\r\n\r\nOK|x\x01|y|z|\x7f|end");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]).rfind("-", 0) == 0) {
    std::fprintf(stderr, "usage: %s OUT_FOLDER\n  writes the fuzz targets' seeds into OUT_FOLDER/<target>/\n",
                 argv[0]);
    return 2;
  }
  Out = argv[1];
  TStandinData data;
  AddStandinPictures(data);
  AddStandinMenuPictures(data);
  AddStandinParticles(data);
  AddStandinMaps(data);
  AddStandinLayout(data);

  for (const auto& [archive, entries] : data.Archives) {
    // Whole archives stay small: the first few entries of each.
    TArchiveWriter small;
    int images = 0, fonts = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      const TStandinEntry& e = entries[i];
      if (i < 6) small.Add(e.Key, e.Type, e.Data);
      if (e.Type == 1 && e.Data.size() < 64 * 1024 && images < 12) {
        Seed("image_entry", e.Key, e.Data);
        ++images;
      }
      if (e.Type == 3 && fonts < 4) {
        Seed("font_entry", e.Key, e.Data);
        ++fonts;
      }
      if (e.Type == 0 && e.Key.size() > 4 && e.Key.substr(e.Key.size() - 4) == ".pss") Seed("particle_def", e.Key, e.Data);
    }
    Seed("archive", archive, small.Build());
  }
  for (const auto& [name, bytes] : data.Files) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".map") {
      // The level target plays each of its seeds: one level of each group and the last.
      if (name == "data/level1.map" || name == "data/level11.map" || name == "data/level21.map" ||
          name == "data/level30.map")
        Seed("level_map", name, bytes);
      Seed("map_json", name + ".json", MapToJsonText(bytes, name));
    }
    if (name.find("gfx.xqa") != std::string::npos) {
      Seed("gui_layout", name, bytes);
      Seed("layout_json", name + ".json", LayoutToJson(ParseLayoutBinary(bytes, name)));
    }
  }
  Seed("text_file", "crlf.txt", "first\r\nsecond\r\n\r\nlast");
  Seed("text_file", "lf.txt", "one\ntwo\n");
  // The first byte sets the target's line cap (3 here): lines on both sides of it.
  Seed("text_file", "cut_lines.txt", "\x03" "abcdef\r\nab\nabc\rabcd");
  // The exit screen's settings name the scratch folder's picture "a.png" and target "t.txt".
  Seed("exit_config", "two_links.ini",
       "3\r\na.png\r\n100 440 200 60\r\n100 440 200 60\r\na.png\r\na.png\r\nt.txt\r\n"
       "500 440 200 60\r\n480 430 200 60\r\na.png\r\na.png\r\nt.txt\r\n"
       "300 520 200 60\r\n300 520 200 60\r\n300 520 200 60\r\na.png\r\na.png\r\na.png\r\n"
       "400 300\r\n5\r\n255 220 0\r\nTRUE\r\n40\r\n");
  Seed("exit_config", "no_true_line.ini", "1\na.png\n0 0 10 10\n0 0 10 10\n0 0 10 10\na.png\na.png\na.png\n1 1\n0\n1 2 3\n");
  // Seconds whose tenths leave 32 bits, and seconds below 0.
  Seed("exit_config", "long_countdown.ini",
       "1\na.png\n0 0 10 10\n0 0 10 10\n0 0 10 10\na.png\na.png\na.png\n1 1\n214748365\n1 2 3\nx\n");
  Seed("exit_config", "negative_countdown.ini",
       "1\na.png\n0 0 10 10\n0 0 10 10\n0 0 10 10\na.png\na.png\na.png\n1 1\n-3\n1 2 3\nx\n");
  Seed("url_file", "lf.url", "[InternetShortcut]\nURL=https://example.org/\n");
  Seed("url_file", "crlf.url", "[InternetShortcut]\r\nIconIndex=0\r\nurl = http://example.org/play?x=1 \r\n");
  Seed("url_file", "file_scheme.url", "[InternetShortcut]\nURL=file:///etc/passwd\n");
  Seed("url_file", "option.url", "URL=-x\nURL=https://example.org/\n");
  AddSettingsSeeds();
  AddHttpReplySeeds();
  AddPictureSeeds();
  std::printf("%d seeds in %s\n", Written, Out.string().c_str());
  return 0;
}
