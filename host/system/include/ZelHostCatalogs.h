// Resource and message catalogs of the host: texts looked up by catalog name
// and key in catalog files.
//
//   ZelUnicodeString icon = ZelRscCatalog::BuildResource("SamplePanel", "SamplePanelCloseButton.Icon");
//   ZelUnicodeString tip = ZelMsgCatalog::BuildMessage("SamplePanel", "SamplePanelCloseButton.Tooltip");
//
// Files. The message catalog C is the file "C.zelmsg", the resource catalog C
// the file "C.zelrsc", in the first folder of the resource search path that
// has it (files of the same name in later folders are not read). A file is
// UTF-8 text, one entry per line:
//
//   # a comment (so is a line starting with //); blank lines are allowed
//   SamplePanelCloseButton.Tooltip = "Close";
//   Some.Message = "Line one\nline two, \"quoted\", /p1 of /p2";
//
// A key is made of letters, digits and the characters '_', '.' and '-'. The
// value is one double-quoted text with the escapes \" \\ \n and \t; the entry
// ends with ';'. A malformed line is skipped (and noted on standard error)
// without losing the others; when a key comes twice, the last entry wins.
// Lines may end with a carriage return, and a UTF-8 byte order mark at the
// start is ignored.
//
// Parameters. "/p1" to "/p9" in the text (the catalog's or the default) stand
// for the first to ninth parameter; a placeholder without a parameter stays
// as it is written.
//
// Missing texts. A catalog that no folder holds, a key that its file does not
// hold, and a catalog name that is refused give the default text (built with
// the parameters). The catalog name comes from the caller's data, so it can
// never reach outside the search folders: a name that is empty or holds '/',
// '\', "..", a control character or a NUL is refused.
//
// Reading. Each catalog file is read once per process and kept (a catalog
// that was not found is remembered too); a driver drops what was read.
//
// Threading: the user-interface thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ZelHostStrings.h"

class ZelMsgCatalog {
 public:
  // The message of key in catalog, with the parameters put in; defaultValue
  // (with the parameters put in) when there is none. parameters may be null
  // when parameterCount is 0.
  static ZelUnicodeString BuildMessage(const ZelUnicodeString& catalog, const ZelUnicodeString& key,
                                       const ZelUnicodeString* parameters = nullptr, int parameterCount = 0,
                                       const ZelUnicodeString& defaultValue = ZelUnicodeString());
};

class ZelRscCatalog {
 public:
  // The resource value of key in catalog (an icon name, a file name, ...), as
  // BuildMessage does for messages.
  static ZelUnicodeString BuildResource(const ZelUnicodeString& catalog, const ZelUnicodeString& key,
                                        const ZelUnicodeString* parameters = nullptr, int parameterCount = 0,
                                        const ZelUnicodeString& defaultValue = ZelUnicodeString());
};
