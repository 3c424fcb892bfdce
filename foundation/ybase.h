#pragma once
// Root class of the foundation library and of the job classes: an error number in place of
// exceptions, a comment, and the printing hooks.
#include <iosfwd>

namespace foundation {

// Error numbers stored by the foundation library and the job classes (or an errno value).
enum : long {
  YErrIndex = 1001,          // index not below the count
  YErrMissingArg = 1002,     // required argument missing or empty
  YErrInvalid = 1003,        // invalid data or failed operation
  YErrNoStore = 1006,        // the entry cannot be stored (null key)
  YErrNullKey = 1011,        // null key
  YErrNoFileName = 1012,     // no file name
  YErrOpen = 1013,           // file cannot be opened
  YErrNoStageSection = 1014, // the printer model has no section for the next stage
  YErrNothingToRun = 1015,   // no further stage, no command line, or no process runner
  YErrNoSection = 1016,      // the named section does not exist
  YErrThroughString = 1018,  // a section path passes through a string entry
  YErrSyntax = 1019,         // syntax error in a registry file
  YErrNoFileType = 1021,     // no file type set for the request
  YErrStackFull = 1022,      // stack full
  YErrStackEmpty = 1023,     // stack empty
  YErrNoProgram = 1024,      // no program path
};

class YBase {
public:
  YBase();
  YBase(const YBase& other);
  YBase& operator=(const YBase& other) = default;
  virtual ~YBase();

  // Stores the three values.
  YBase& Errnum(long code, unsigned long detail = 0, const char* message = nullptr);
  // Takes over the other object's error number (detail 0, message null).
  YBase& Errnum(const YBase& other);
  long Errnum() const { return errnum_; }
  // Sets the error number to 0; message and detail stay.
  YBase& Clear();
  bool Bad() const { return errnum_ > 0; }
  bool Good() const { return errnum_ == 0; }

  const char* GetComment() const { return comment_; }
  YBase& SetComment(const char* comment);  // the pointer is kept, not the text

  // Accepted for compatibility; they change nothing.
  YBase& OnErrPrintTrace(bool on);
  YBase& OnErrThrowException(bool on);

  // Calls the virtual Print.
  YBase& DoPrint(std::ostream& os);

  virtual void Print(std::ostream& os) const;  // writes nothing
  virtual bool Html(std::ostream& os) const;   // writes nothing, returns true
  virtual const char* Name() const = 0;        // the concrete class's name

  // Number of live objects.
  static long _objCount;

protected:
  // The common Print form: "#<class " Name() " " address-as-unsigned-decimal ">".
  void PrintClass(std::ostream& os) const;

private:
  const char* comment_ = nullptr;
  long errnum_ = 0;
  const char* errmsg_ = nullptr;
  unsigned long errdetail_ = 0;
};

std::ostream& operator<<(std::ostream& os, YBase& object);

}  // namespace foundation
