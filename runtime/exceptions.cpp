// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/exceptions.h"

#include <utility>

// The texts are Windows-1252 bytes: 0xE4 = ä, 0xF6 = ö, 0xFC = ü. A literal is split
// after each escape so that a following hex digit is not taken into the escape.

Exception::Exception(std::string message) : message_(std::move(message)) {}

EZeroDivide::EZeroDivide() : EMathError("Gleitkommadivision durch Null") {}

EInvalidOp::EInvalidOp()
    : EMathError("Ung\xFC"
                 "ltige Gleitkommaoperation") {}

EOverflow::EOverflow()
    : EMathError("Gleitkomma\xFC"
                 "berlauf") {}

EStringListError EStringListError::IndexOutOfBounds(int index) {
    return EStringListError("Der Index der Liste \xFC"
                            "berschreitet das Maximum (" +
                            std::to_string(index) + ")");
}

EListInsertError::EListInsertError()
    : Exception("Zeile kann nicht eingef\xFC"
                "gt werden") {}

EFCreateError::EFCreateError(const std::string& fileName)
    : Exception("Datei " + fileName + " kann nicht erstellt werden") {}

EWriteError::EWriteError() : Exception("Stream-Write-Fehler") {}

EClipboardException::EClipboardException()
    : Exception("Zwischenablage kann nicht ge\xF6"
                "ffnet werden") {}

EOutOfResources::EOutOfResources()
    : Exception("Nicht gen\xFC"
                "gend Systemressourcen") {}

EOutOfMemory::EOutOfMemory() : Exception("Zu wenig Arbeitsspeicher") {}

EResNotFound::EResNotFound(const std::string& resourceName)
    : Exception("Ressource " + resourceName + " wurde nicht gefunden") {}
