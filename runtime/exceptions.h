// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The error classes of the program. Every error is a C++ exception derived from
// Exception; its message is a single-byte Windows-1252 text, shown to the user as is
// (the framework adds the full stop).

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not a number, or a format that does not fit its argument.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Floating-point faults of the chain calculation.
class EMathError : public Exception {
public:
    using Exception::Exception;
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide();  // "Gleitkommadivision durch Null"
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp();  // "Ungültige Gleitkommaoperation"
};
class EOverflow : public EMathError {
public:
    EOverflow();  // "Gleitkommaüberlauf"
};

// A list index outside the list: "Der Index der Liste überschreitet das Maximum (%d)".
class EStringListError : public Exception {
public:
    using Exception::Exception;
    static EStringListError IndexOutOfBounds(int index);
};

// A line the tape cannot take: "Zeile kann nicht eingefügt werden".
class EListInsertError : public Exception {
public:
    EListInsertError();
};

// "Datei %s kann nicht erstellt werden"
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& fileName);
};

// "Stream-Write-Fehler"
class EWriteError : public Exception {
public:
    EWriteError();
};

// "Zwischenablage kann nicht geöffnet werden"
class EClipboardException : public Exception {
public:
    EClipboardException();
};

// The window system has no timer (or other resource) left to give.
class EOutOfResources : public Exception {
public:
    EOutOfResources();
};

// The memory an action needed was not there: "Zu wenig Arbeitsspeicher".
class EOutOfMemory : public Exception {
public:
    EOutOfMemory();
};

// A program resource that is not there: "Ressource %s wurde nicht gefunden".
class EResNotFound : public Exception {
public:
    explicit EResNotFound(const std::string& resourceName);
};
