// Must not compile: the catalogue names no message ConfirmExi. Built by a test that expects
// the compiler to say so.
#include "Messages.h"
#include "vessa/LangState.h"

std::string Question() { return vessa::GetLangStr(Msg::ConfirmExi); }
