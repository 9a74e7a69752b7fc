// Writes the program icon as PNG files in the layout of an icon theme:
//   <theme directory>/<n>x<n>/apps/<icon name>.png   for n = 32, 48, 64, 128, 256
//
// The icon is pixel art, so it is only ever enlarged by whole factors, pixel for pixel;
// 48 is not a whole multiple of 32 and gets the icon at its own size with a transparent
// border instead of a blurred enlargement.
//
// usage: pultino_icongen <theme directory> <icon name>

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
    if (argc != 3) {
        std::cerr << "usage: pultino_icongen <theme directory> <icon name>\n";
        return 2;
    }
    const fs::path themeDir = argv[1];
    const std::string iconName = argv[2];
    const resgen::RgbPicture icon = resgen::DrawProgramIcon();

    struct Size {
        int Pixels;
        resgen::RgbaPicture Picture;
    };
    const std::vector<Size> sizes = {
        {32, resgen::ScaleUp(icon, 1)},
        {48, resgen::CentreOnCanvas(icon, 48, 48)},
        {64, resgen::ScaleUp(icon, 2)},
        {128, resgen::ScaleUp(icon, 4)},
        {256, resgen::ScaleUp(icon, 8)},
    };

    bool ok = true;
    for (const Size& size : sizes) {
        const std::string n = std::to_string(size.Pixels);
        const fs::path dir = themeDir / (n + "x" + n) / "apps";
        std::error_code error;
        fs::create_directories(dir, error);
        ok = WriteFile(dir / (iconName + ".png"), resgen::WritePng(size.Picture)) && ok;
    }
    if (!ok) {
        std::cerr << "pultino_icongen: cannot write into " << themeDir << "\n";
        return 1;
    }
    return 0;
}
