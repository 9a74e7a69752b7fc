// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/window_keys.h"

#include "runtime/code_page.h"

namespace {

WindowKey Bound(TShortCut key, const char* component) { return {key, component}; }
WindowKey Own(TShortCut key) { return {key, nullptr}; }

std::vector<WindowKeyRow> MakeTable() {
    using enum KeyPlace;
    std::vector<WindowKeyRow> rows;
    {
        WindowKeyRow digits{EntryField, {}, true, "die Ziffern der Zahl eingeben"};
        for (char c = '0'; c <= '9'; ++c) digits.Keys.push_back(Own(CharacterKey(c)));
        rows.push_back(digits);
    }
    rows.push_back({EntryField,
                    {Bound(CharacterKey(','), "SpeedButton9"), Own(CharacterKey('.'))},
                    false,
                    "das Dezimalkomma eingeben (. wird zum Komma)"});
    rows.push_back({EntryField,
                    {Bound(CharacterKey('+'), "SpeedButton1"), Bound(CharacterKey('-'), "SpeedButton2"),
                     Bound(CharacterKey('*'), "SpeedButton3"), Bound(CharacterKey('/'), "SpeedButton4")},
                    false,
                    "den wartenden Operator anwenden (ein Schritt)"});
    rows.push_back({EntryField,
                    {Bound(CharacterKey('='), "SpeedButton7"), Own(ShortCut(VK_RETURN))},
                    false,
                    "das Ergebnis zeigen und die Kette beenden"});
    rows.push_back({EntryField,
                    {Bound(CharacterKey('C'), "SpeedButton5"), Own(CharacterKey('c'))},
                    false,
                    "das Ergebnis und den Rechenstreifen löschen"});
    rows.push_back({EntryField,
                    {Bound(ShortCut('0', ssCtrl), "SpeedButton13"), Bound(ShortCut('1', ssCtrl), "SpeedButton6"),
                     Bound(ShortCut('2', ssCtrl), "SpeedButton10"), Bound(ShortCut('3', ssCtrl), "SpeedButton11"),
                     Bound(ShortCut('4', ssCtrl), "SpeedButton12")},
                    true,
                    "0 bis 4 Nachkommastellen in der Anzeige"});
    rows.push_back(
        {EntryField, {Bound(ShortCut('T', ssCtrl), "SpeedButton8")}, false, "zwischen Uhr und Zahl umschalten"});
    rows.push_back({EntryField,
                    {Bound(ShortCut('I', ssCtrl), "SpeedButton14")},
                    false,
                    "die Seite von Quarnholt Software öffnen (Globus)"});
    rows.push_back({EntryField,
                    {Bound(ShortCut('L', ssCtrl), "Label1")},
                    false,
                    "die Seite von velmora öffnen (www.velmora.example)"});
    rows.push_back(
        {EntryField, {Own(ShortCut(VK_F6))}, false, "in den Rechenstreifen, zur gewählten oder neuesten Zeile"});

    rows.push_back({Tape,
                    {Own(ShortCut(VK_UP)), Own(ShortCut(VK_DOWN)), Own(ShortCut(VK_HOME)), Own(ShortCut(VK_END)),
                     Own(ShortCut(VK_PRIOR)), Own(ShortCut(VK_NEXT))},
                    false,
                    "eine Zeile wählen"});
    rows.push_back({Tape, {Own(ShortCut(VK_RETURN))}, false, "den Streifen in Pultino.txt schreiben und öffnen"});
    rows.push_back(
        {Tape, {Own(ShortCut(VK_F10, ssShift)), Own(ShortCut(VK_APPS))}, false, "das Menü \"kopieren\" öffnen"});
    rows.push_back({Tape,
                    {Bound(ShortCut('C', ssCtrl), "kopieren1")},
                    false,
                    "die Zahl der gewählten Zeile kopieren, wie \"kopieren\""});
    rows.push_back({Tape,
                    {Own(ShortCut(VK_F6)), Own(ShortCut(VK_F6, ssShift)), Own(ShortCut(VK_ESCAPE))},
                    false,
                    "zurück ins Eingabefeld"});
    return rows;
}

std::string NameOf(const WindowKey& key, const std::string& language) {
    return Utf8FromCp1252(ShortCutToText(key.Key, language));
}

}  // namespace

const std::vector<WindowKeyRow>& WindowKeys() {
    static const std::vector<WindowKeyRow> table = MakeTable();
    return table;
}

TShortCut KeyOfComponent(const std::string& component) {
    for (const WindowKeyRow& row : WindowKeys())
        for (const WindowKey& key : row.Keys)
            if (key.Component && component == key.Component) return key.Key;
    return {};
}

std::vector<std::string> NamedKeys(const WindowKeyRow& row, const std::string& language) {
    std::vector<std::string> names;
    if (row.Keys.empty()) return names;
    if (row.Run) return {NameOf(row.Keys.front(), language), NameOf(row.Keys.back(), language)};
    for (const WindowKey& key : row.Keys) names.push_back(NameOf(key, language));
    return names;
}

std::string KeyColumnText(const WindowKeyRow& row, const std::string& language) {
    const bool german = language == "de";
    const std::vector<std::string> names = NamedKeys(row, language);
    if (row.Run && names.size() == 2) return names[0] + (german ? " bis " : " to ") + names[1];
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? (german ? " oder " : " or ") : ", ";
        text += names[i];
    }
    return text;
}
