/*
 * Turns the text of a player script into a list of commands, or one error. ReadScriptFile gathers
 * the whole file or standard input in memory and hands it to ParseScript, which goes line by line:
 * it cuts off the comment, splits the rest into words, checks them against the verb and appends
 * one command. The first error ends the work, and the commands appended before it stay in the
 * caller's vector, so the result has to be looked at before the commands are used.
 */
#include "app/script_reader.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <istream>
#include <limits>
#include <memory>
#include <sstream>

#include "platform/keys.h"
#include "platform/printable.h"

namespace vaskar {

namespace {

constexpr std::size_t kQuotedLineWidth = 60;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The whole word must be a number: "12x" stops from_chars before the end and fails, and so does
// "+5", since from_chars takes a minus sign but no plus.
bool ParseInt(const std::string& word, long long& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

// Digits only; a number too large for 64 bits becomes the largest.
bool ParseMilliseconds(const std::string& word, std::uint64_t& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // This test comes before the one for range because from_chars moves past all the digits even
    // when the number is too large: twenty nines saturate, twenty nines and an "x" are refused.
    if (end != word.data() + word.size()) return false;
    if (error == std::errc::result_out_of_range) {
        value = std::numeric_limits<std::uint64_t>::max();
        return true;
    }
    return error == std::errc();
}

bool ParseKey(const std::string& word, int& vk) {
    const auto code = KeyFromName(word);
    if (code) vk = *code;
    return code.has_value();
}

bool KnownWindow(const std::string& id) { return id == "launcher" || id == "game" || id == "journal"; }

// The blanks the words are split at: a line of nothing else is empty.
constexpr const char* kBlanks = " \t\r\v\f";

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(kBlanks);
    // Without this test a line of nothing but blanks would make substr throw, as npos lies past
    // its end.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

ScriptError Unreadable(const std::string& why) { return {ScriptError::Kind::Unreadable, 0, why}; }

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string QuoteScriptLine(std::string_view line) {
    std::string quoted;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::string piece = EscapedByte(static_cast<unsigned char>(line[i]));
        // The piece is measured before it is added, so an escape is never cut in half: after 59
        // characters a four-character \xNN would make 63, and the quote ends at 59 and the dots.
        if (quoted.size() + piece.size() > kQuotedLineWidth) return quoted + "...";
        quoted += piece;
    }
    return quoted;
}

std::optional<ScriptError> ParseScript(std::istream& in, std::vector<ScriptCommand>& commands) {
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // Measured on the raw line, so a comment and a byte-order mark count towards the limit
        // too.
        if (raw.size() > kMaxScriptLine) {
            return ScriptError{
                ScriptError::Kind::Malformed, number,
                "a line may be at most " + std::to_string(kMaxScriptLine) + " bytes long: " + QuoteScriptLine(raw)};
        }
        if (number == 1 && raw.starts_with(kByteOrderMark)) raw.erase(0, kByteOrderMark.size());
        // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a word also
        // starts a comment: "wait 5#0" is read as "wait 5".
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);

        ScriptCommand c;
        c.line = number;
        c.text = line;
        // Trim strips the same blanks that >> skips, so a line that is not empty has at least one
        // word.
        const std::string& verb = w[0];
        auto fail = [&](const std::string& why) {
            return ScriptError{ScriptError::Kind::Malformed, number, why + ": " + QuoteScriptLine(line)};
        };
        auto needWindow = [&]() -> bool { return w.size() >= 2 && KnownWindow(w[1]); };

        if (verb == "click") {
            long long x = 0, y = 0;
            // The count of words is tested first, as the tests after it index w. The range keeps
            // both numbers small enough for the casts to int below.
            if (w.size() != 4 || !needWindow() || !ParseInt(w[2], x) || !ParseInt(w[3], y) || x < -100000 ||
                x > 100000 || y < -100000 || y > 100000) {
                return fail("expected: click launcher|game|journal X Y");
            }
            c.kind = ScriptCommand::Kind::Click;
            c.x = static_cast<int>(x);
            c.y = static_cast<int>(y);
        } else if (verb == "key" || verb == "down" || verb == "up" || verb == "repeat") {
            if (w.size() != 3 || !needWindow() || !ParseKey(w[2], c.x)) {
                return fail("expected: " + verb + " launcher|game|journal KEY (a letter, Escape or a code 0-255)");
            }
            c.kind = verb == "key"    ? ScriptCommand::Kind::Key
                     : verb == "down" ? ScriptCommand::Kind::Down
                     : verb == "up"   ? ScriptCommand::Kind::Up
                                      : ScriptCommand::Kind::Repeat;
        } else if (verb == "close") {
            if (w.size() != 2 || !needWindow()) return fail("expected: close launcher|game|journal");
            c.kind = ScriptCommand::Kind::Close;
        } else if (verb == "wait") {
            if (w.size() != 2 || !ParseMilliseconds(w[1], c.ms)) return fail("expected: wait MILLISECONDS");
            c.kind = ScriptCommand::Kind::Wait;
        } else if (verb == "dump") {
            if (w.size() != 1) return fail("expected: dump");
            c.kind = ScriptCommand::Kind::Dump;
        } else {
            return fail("unknown command");
        }
        // A wait has its milliseconds in w[1], and a dump has no w[1] at all, so neither may take
        // its window from there.
        c.window = c.kind == ScriptCommand::Kind::Wait || c.kind == ScriptCommand::Kind::Dump ? "" : w[1];
        commands.push_back(std::move(c));
    }
    // getline ends the loop both at the end of the input and on a failed read; only bad() tells
    // them apart.
    if (in.bad()) return Unreadable("read failed after line " + std::to_string(number));
    return std::nullopt;
}

std::optional<ScriptError> ReadScriptFile(const std::string& path, std::vector<ScriptCommand>& commands) {
    // Stays empty for standard input, so stdin is not closed on return.
    std::unique_ptr<std::FILE, FileCloser> opened;
    std::FILE* file = stdin;
    if (path != "-") {
        opened.reset(std::fopen(path.c_str(), "rb"));
        if (!opened) return Unreadable(std::strerror(errno));
        file = opened.get();
    }
    std::string text;
    std::array<char, 64 * 1024> buffer;
    while (true) {
        // Cleared before each read, so that a reason found below comes from this read and not from
        // an earlier call.
        errno = 0;
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        text.append(buffer.data(), got);
        if (text.size() > kMaxScriptBytes) {
            return Unreadable("longer than the " + std::to_string(kMaxScriptBytes / (1024 * 1024)) +
                              " MiB a script may be");
        }
        // A full buffer means that more may follow. A short count is the end or an error, which
        // ferror decides; an input that exactly fills its last buffer takes one more read of 0
        // bytes.
        if (got == buffer.size()) continue;
        if (std::ferror(file)) return Unreadable(errno != 0 ? std::strerror(errno) : "read failed");
        break;
    }
    std::istringstream in(std::move(text));
    return ParseScript(in, commands);
}

}  // namespace vaskar
