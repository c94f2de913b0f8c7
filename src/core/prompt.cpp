/*
 * Gives the prompt enums fixed English names. The switches have no default, which lets a compiler
 * warn about an enumerator left out; a value outside the enum yields "?". The results are string
 * literals, so callers never free them.
 */
#include "core/prompt.h"

namespace pw {

const char* ButtonsName(Buttons b) {
  switch (b) {
    case Buttons::Ok: return "OK";
    case Buttons::OkCancel: return "OK/Cancel";
    case Buttons::YesNo: return "Yes/No";
    case Buttons::YesNoCancel: return "Yes/No/Cancel";
  }
  return "?";
}

const char* IconName(Icon i) {
  switch (i) {
    case Icon::None: return "no icon";
    case Icon::Question: return "question";
    case Icon::Exclamation: return "exclamation";
    case Icon::Information: return "information";
  }
  return "?";
}

const char* AnswerName(Answer a) {
  switch (a) {
    case Answer::Ok: return "OK";
    case Answer::Cancel: return "Cancel";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
  }
  return "?";
}

}  // namespace pw
