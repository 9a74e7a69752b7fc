// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/command_line.h"

#include <string_view>

#include "framework/toolkit_options.h"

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

std::string UsageText() {
    return "Aufruf: pultino [OPTION]\n"
           "Quarnholts Pultino, ein Tischrechner mit Rechenstreifen und großer Ziffernanzeige.\n"
           "\n"
           "  -h, --help     diese Hilfe anzeigen und beenden\n"
           "  -v, --version  die Version anzeigen und beenden\n"
           "\n"
           "Tasten im Eingabefeld:\n"
           "  0 bis 9, ,     die Zahl eingeben (. wird zum Komma)\n"
           "  + - * /        den wartenden Operator anwenden, Schritt auf den Streifen\n"
           "  = oder Eingabe das Ergebnis zeigen und die Kette beenden\n"
           "  C              das Ergebnis und den Rechenstreifen löschen\n"
           "  Strg+0 bis Strg+4  0 bis 4 Nachkommastellen in der Anzeige\n"
           "  Strg+T         zwischen Uhr und Zahl umschalten\n"
           "  Strg+I         die Internet-Seite von Quarnholt Software öffnen (Globus)\n"
           "  Strg+L         die Internet-Seite von velmora öffnen (www.velmora.example)\n"
           "  F6             in den Rechenstreifen (zur gewählten, sonst neuesten Zeile)\n"
           "Tasten im Rechenstreifen:\n"
           "  Pfeile, Pos1, Ende, Bild auf/ab  eine Zeile wählen\n"
           "  Eingabe        den Streifen in Pultino.txt schreiben und öffnen\n"
           "  Umschalt+F10, Menütaste  das Menü \"kopieren\" öffnen\n"
           "  F6, Umschalt+F6, Escape  zurück ins Eingabefeld\n"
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
