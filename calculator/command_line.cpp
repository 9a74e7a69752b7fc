// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/command_line.h"

#include <string_view>

#include "calculator/program_identity.h"
#include "calculator/window_keys.h"
#include "framework/base/toolkit_options.h"

CommandLineRequest ParseCommandLine(int argc, const char* const* argv) {
    CommandLineRequest request;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            // The window opens no files and takes no words.
            if (request.Action == CommandLineAction::Run) {
                request.Action = CommandLineAction::Error;
                request.Offending = std::string(arg);
                request.Positional = true;
            }
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") return {CommandLineAction::Help, {}, false};
        if (arg == "--version" || arg == "-v") return {CommandLineAction::Version, {}, false};

        // The toolkit's own options are passed through, with their values.
        if (const int taken = ToolkitOptionAt(argc, argv, i)) {
            i += taken - 1;
            continue;
        }
        if (request.Action == CommandLineAction::Run) {
            request.Action = CommandLineAction::Error;
            request.Offending = std::string(arg);
        }
    }
    return request;
}

namespace {

// Where every description of --help begins; a longer key column takes a line of its
// own, and its description begins there on the next.
constexpr size_t kDescriptionColumn = 24;

size_t CodePoints(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

std::string Entry(const std::string& keys, const std::string& description) {
    std::string line = "  " + keys;
    const size_t width = CodePoints(line);
    if (width + 2 <= kDescriptionColumn)
        line += std::string(kDescriptionColumn - width, ' ');
    else
        line += "\n" + std::string(kDescriptionColumn, ' ');
    return line + description + "\n";
}

std::string KeyList(KeyPlace place) {
    std::string text;
    for (const WindowKeyRow& row : WindowKeys())
        if (row.Place == place) text += Entry(KeyColumnText(row, kProgramLanguage), row.Description);
    return text;
}

}  // namespace

std::string UsageText() {
    return "Aufruf: pultino [OPTION]\n"
           "Quarnholts Pultino, ein Tischrechner mit Rechenstreifen und großer\n"
           "Ziffernanzeige.\n"
           "\n" +
           Entry("-h, --help", "diese Hilfe anzeigen und beenden") +
           Entry("-v, --version", "die Version anzeigen und beenden") +
           "\n"
           "Tasten im Eingabefeld:\n" +
           KeyList(KeyPlace::EntryField) + "Tasten im Rechenstreifen:\n" + KeyList(KeyPlace::Tape) +
           "\n"
           "Ohne Option öffnet sich das Rechnerfenster. Die Optionen von Qt wie\n"
           "-platform NAME oder -display ANZEIGE gelten ebenfalls.\n"
           "Mehr dazu: man pultino\n";
}

std::string VersionText(const std::string& version) {
    return "Quarnholts Pultino " + version +
           "\n"
           "Copyright (C) 2026 Quarnholt Software\n"
           "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>\n"
           "Dies ist freie Software: Sie dürfen sie ändern und weitergeben.\n"
           "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";
}

std::string CommandLineErrorText(const CommandLineRequest& request) {
    if (request.Positional)
        return "pultino: unerwartetes Argument \"" + request.Offending + "\" (pultino --help zeigt die Optionen)\n";
    return "pultino: unbekannte Option \"" + request.Offending + "\" (pultino --help zeigt die Optionen)\n";
}

std::string StyleSheetRefusalText(const std::string& path, StyleSheetFault fault) {
    const std::string what = fault == StyleSheetFault::TooLarge ? "ist größer als 1 MiB" : "ist keine reguläre Datei";
    return "pultino: die Stildatei \"" + path + "\" (-stylesheet) " + what + "; es wurde kein Fenster geöffnet\n";
}

std::string IgnoredScaleSettingText(const ScaleSetting& setting) {
    const bool dpi = setting.Dpi;
    std::string why;
    switch (setting.Fault) {
        case ScaleSettingFault::NotANumber: why = dpi ? "ist keine ganze Zahl" : "ist keine Zahl"; break;
        case ScaleSettingFault::OutOfRange:
            why = dpi ? "liegt nicht zwischen 24 und 768" : "liegt nicht zwischen 0.25 und 8";
            break;
        case ScaleSettingFault::TooLargeTogether:
            why = "vergrößert das Fenster mit den Einstellungen davor mehr als achtfach";
            break;
        case ScaleSettingFault::None: break;
    }
    return "pultino: " + std::string(setting.Name) + "=\"" + setting.Value + "\" " + why + " und bleibt unbeachtet\n";
}

std::string TimeZoneFallbackText(const char* tz, const std::string& file) {
    std::string text = "pultino: die Zeitzonendatei \"" + file + "\"";
    if (tz) text += " (TZ=\"" + std::string(tz) + "\")";
    return text + " ist keine reguläre Datei; die Uhr zeigt UTC\n";
}

NoDesktopTexts NoDesktopTextsOfTheProgram() {
    NoDesktopTexts texts;
    texts.Needs = " braucht einen grafischen Desktop, und ";
    texts.NoneFound = "es wurde keiner gefunden (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt)";
    texts.NamedCannotOpen = "der genannte lässt sich nicht öffnen";
    texts.NoScreen = "kein Bildschirm";
    texts.RunWithout = "; um es ohne einen zu starten: xvfb-run -a ";
    return texts;
}
