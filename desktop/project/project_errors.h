// Errors of the project data: a file that cannot be read as a project, and a
// file that cannot be opened or written. Both carry the text shown to the
// user ("\r" is a line break).
#pragma once

#include "grid/entry_error.h"

// The token reader met the end of the file or a value of the wrong kind.
class EReadError : public TMessageError {
public:
    using TMessageError::TMessageError;
};

// The operating system refused to open, read or write a file; the message is
// the system's own.
class EFileError : public TMessageError {
public:
    using TMessageError::TMessageError;
};

// A value the data file cannot hold (an infinity or NaN): the save is refused
// rather than writing a file the program cannot read back.
class EValueError : public TMessageError {
public:
    using TMessageError::TMessageError;
};
inline constexpr const char kValueNotWritable[] =
    "The project was not saved:\r%1 is %2, beyond the numbers a data file can hold.\rPlease correct it and save again.";

// A save that could not write the whole file; the file on disk is unchanged.
inline constexpr const char kSaveDiskFull[] = "%1 was not saved: the disk is full.\rThe file on disk is as it was.";
inline constexpr const char kSaveIncomplete[] =
    "%1 was not saved: not all of the file could be written%2.\rThe file on disk is as it was.";

inline constexpr const char kFileInvalidOrIncomplete[] = "This file either invalid or incomplete.";
inline constexpr const char kErrorOnLineItem[] = "Error on Line %1 Item %2\r%3";
inline constexpr const char kIntegerExpected[] = "An integer was expected but not found.";
inline constexpr const char kRealExpected[] = "A floating point number was expected but not found.";
inline constexpr const char kValueOnEmptyLine[] = "A value was expected but the line is empty.";
inline constexpr const char kValueBeyondRange[] = "%1 is beyond the range of numbers a data file can hold.";
inline constexpr const char kSoilTypeExpected[] = "A soil type from 1 to 7 was expected but not found.";
