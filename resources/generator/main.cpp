// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the program's pictures and writes them three ways into the output directory:
//   dib/<name>.dib         the bytes that are embedded (DIB without file header)
//   bmp/<name>.bmp         the same picture as a .bmp file, for looking at
//   resource_data.cpp      the embedded tables that resources.cpp serves
//
// usage: pultino_resgen <output directory>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "dib_writer.h"
#include "picture.h"

namespace {

namespace fs = std::filesystem;
using resgen::Blob;

// Resolution fields of the display cells; they play no part in drawing, but the colon
// has always carried none.
constexpr std::int32_t kCellXPixelsPerMetre = 3790;
constexpr std::int32_t kCellYPixelsPerMetre = 3800;
constexpr std::size_t kColonIndex = 13;

bool WriteFile(const fs::path& path, const std::string& bytes) {
    // Write beside the target and rename, so a build that is stopped half-way never
    // leaves a truncated file with a fresh time stamp behind.
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}

std::string AsString(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string ArrayName(const std::string& stem) {
    std::string name = "k";
    bool upper = true;
    for (char c : stem) {
        if (c == '_') {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) : c;
        upper = false;
    }
    return name;
}

void EmitArray(std::ostringstream& out, const Blob& blob) {
    out << "alignas(4) const unsigned char " << ArrayName(blob.Name) << "[" << blob.Dib.size() << "] = {";
    for (std::size_t i = 0; i < blob.Dib.size(); ++i) {
        out << (i % 16 == 0 ? "\n    " : " ");
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02x,", blob.Dib[i]);
        out << hex;
    }
    out << "\n};\n\n";
}

std::string EmbeddedSource(const std::vector<Blob>& cells, const std::vector<std::pair<std::string, Blob>>& named) {
    std::ostringstream out;
    out << "// Generated at build time by pultino_resgen from resources/generator; do not edit.\n\n"
           "#include \"resources/embedded_resources.h\"\n\n"
           "namespace pultino_embedded {\nnamespace {\n\n";
    for (const Blob& blob : cells) EmitArray(out, blob);
    for (const auto& [name, blob] : named) EmitArray(out, blob);
    out << "}  // namespace\n\n";
    out << "const ResourceBlob kDigitCells[kDigitCellCount] = {\n";
    for (const Blob& blob : cells)
        out << "    {" << ArrayName(blob.Name) << ", sizeof " << ArrayName(blob.Name) << "},\n";
    out << "};\n\n";
    out << "const NamedBlob kNamedBlobs[kNamedBlobCount] = {\n";
    for (const auto& [name, blob] : named)
        out << "    {\"" << name << "\", {" << ArrayName(blob.Name) << ", sizeof " << ArrayName(blob.Name) << "}},\n";
    out << "};\n\n}  // namespace pultino_embedded\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pultino_resgen <output directory>\n";
        return 2;
    }
    const fs::path outDir = argv[1];
    std::error_code error;
    fs::create_directories(outDir / "dib", error);
    fs::create_directories(outDir / "bmp", error);

    const char* const kCellNames[] = {"digit0", "digit1", "digit2", "digit3", "digit4", "digit5", "digit6",
                                      "digit7", "digit8", "digit9", "blank",  "point",  "minus",  "colon"};
    std::vector<Blob> cells;
    const std::vector<resgen::IndexedPicture> pictures = resgen::DrawDigitCells();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const bool colon = i == kColonIndex;
        cells.push_back({kCellNames[i], resgen::WriteDib4(pictures[i], colon ? 0 : kCellXPixelsPerMetre,
                                                          colon ? 0 : kCellYPixelsPerMetre)});
    }

    const std::vector<std::pair<std::string, Blob>> named = {
        {"CLOCKGLYPH", {"clock_glyph", resgen::WriteDib4(resgen::DrawClockGlyph(), 0, 0)}},
        {"GLOBEGLYPH", {"globe_glyph", resgen::WriteDib4(resgen::DrawGlobeGlyph(), 0, 0)}},
        {"MAINICON", {"main_icon", resgen::WriteDib24(resgen::DrawProgramIcon())}},
    };

    bool ok = true;
    auto writeBlob = [&](const Blob& blob) {
        ok = WriteFile(outDir / "dib" / (blob.Name + ".dib"), AsString(blob.Dib)) && ok;
        ok = WriteFile(outDir / "bmp" / (blob.Name + ".bmp"), AsString(resgen::WrapAsBmpFile(blob.Dib))) && ok;
    };
    for (const Blob& blob : cells) writeBlob(blob);
    for (const auto& entry : named) writeBlob(entry.second);
    ok = WriteFile(outDir / "resource_data.cpp", EmbeddedSource(cells, named)) && ok;

    if (!ok) {
        std::cerr << "pultino_resgen: cannot write into " << outDir << "\n";
        return 1;
    }
    return 0;
}
