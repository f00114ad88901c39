#pragma once
// The one error of the workbook layer: what() is the description shown to the teacher.
#include <stdexcept>
#include <string>

namespace sheet {

class Error : public std::runtime_error {
 public:
  enum class Kind {
    MissingTemplate,  // the workbook to open does not exist
    Unreadable,       // not a zip, or a part is missing or is not well-formed XML
    NoSuchSheet,      // no worksheet by that name or at that position
    BadCell,          // a cell position or value the layer cannot write
    CannotWrite,      // the file could not be written or moved into place
  };

  Error(Kind kind, const std::string& description) : std::runtime_error(description), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace sheet
