#pragma once

// The code source record of requests ("fi" of a filter run, and inside hit-condition and
// code-tool parameters): it names codes by basket set, file or stored set, lines or pasted
// text, and turns them into lines of ticket text or into a game's code set.

#include <optional>
#include <string>
#include <vector>

#include "codes/code.h"
#include "codes/fcode.h"
#include "codes/format_text.h"
#include "lib/error.h"
#include "lib/json.h"
#include "lib/text_list.h"

namespace kelto::codes {

// Wire {"b", "f", "c", "v"}. Lines already in `code` win over the file; the file wins over
// `value`. A file named *.jsm, *.ymt or *.zsm (lower case) is a media file: GB18030 text of
// media lines. Not thread-safe; one record per request.
struct File {
  std::string bucket;             // "b": key of a basket set (read by the factory)
  std::string file_name;          // "f": a code text file, or the key of a stored set
  TextList code;                  // "c": the code lines
  std::string value;              // "v": a pasted text of lines

  void Reset();
  // Reads the record; "v" (when not empty) becomes the lines of `code` and is emptied; else an
  // array "c" becomes `code`. Throws "无效过滤参数" for a missing or null value, and the
  // reader's error for a bad line text or a "c" item that is not a text. A "c" that the body's
  // reader took into `lists` (ParseJsonLists) is moved from there.
  void Unmarshal(const Json* v, JsonLists* lists = nullptr);
  // The record with empty members left out.
  Json ToJson() const;

  // The code lines: `code`, else the lines of the file under the comment rules (a media file
  // decoded from GB18030 first, as NewCode does), else (no file name either) none. An open
  // failure, and a media file that is not GB18030, throw; a read failure of another file comes
  // back with the lines before it.
  SkipCommentsResult Read() const;

  // A new set of the game filled from the source. Throws "暂时不支持的号码格式" (no codec), a
  // file's read error, a bad pasted text's error, or "空白号码" (no lines). A line the codec
  // rejects comes back as `error` with the set holding the codes before it.
  struct NewCodeResult {
    FCode set;
    std::optional<Error> error;
  };
  NewCodeResult NewCode(GameId game);
};

// The extension of a path: the text from the last "." of its last element ("/" or "\"
// separated); empty when that element has no ".".
std::string Extension(std::string_view path);
// ".jsm", ".ymt" or ".zsm" exactly.
bool IsMediaExtension(std::string_view ext);

}  // namespace kelto::codes
