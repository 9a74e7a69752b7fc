// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the program icon as PNG files in the layout of an icon theme:
//   <theme directory>/<n>x<n>/apps/<icon name>.png   for every size n given
//
// Every size fills its whole canvas. The icon is pixel art: enlarged by whole factors
// it stays pixel for pixel; other sizes weigh each source pixel by the area it covers,
// which keeps the tile, the calculator and the curl recognisable down to 16 pixels.
//
// usage: pultino_icongen <theme directory> <icon name> <size>...

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "picture.h"
#include "png_writer.h"

namespace {

namespace fs = std::filesystem;

bool WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // Write beside the target and rename, so a stopped build leaves no truncated icon.
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: pultino_icongen <theme directory> <icon name> <size>...\n";
        return 2;
    }
    const fs::path themeDir = argv[1];
    const std::string iconName = argv[2];
    const resgen::RgbPicture icon = resgen::DrawProgramIcon();

    bool ok = true;
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::cerr << "pultino_icongen: " << argv[i] << " is no icon size\n";
            return 2;
        }
        const std::string n = std::to_string(size);
        const fs::path dir = themeDir / (n + "x" + n) / "apps";
        std::error_code error;
        fs::create_directories(dir, error);
        ok = WriteFile(dir / (iconName + ".png"), resgen::WritePng(resgen::Resample(icon, size))) && ok;
    }
    if (!ok) {
        std::cerr << "pultino_icongen: cannot write into " << themeDir << "\n";
        return 1;
    }
    return 0;
}
