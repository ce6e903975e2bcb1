#pragma once
// The save file: one small XML document in the writable folder whose section
// elements carry every persistent value as a scrambled decimal attribute. All state
// is static; the table mirrors the file. After a write the table (and the document
// kept from the last parse or write) already holds what was written: the next read or
// write only checks that the file still holds those bytes, and parses it again only
// when something else changed it.
//
// Rules a caller may rely on:
// - what was set in this run reads back in this run, also while the disk refuses the
//   file (full, read-only folder): the table is the truth then, each refused write is
//   recorded (MisuseKind::WriteFailed) and logged, and the next write that lands puts
//   every value of the table into the file;
// - only a file that was read and does not parse (or is larger than any real save, 4 MB)
//   is damaged: it is moved aside and a first-run file takes its place. A damaged file
//   that cannot be moved is never written over; each write tries the move again first;
// - a file that cannot be read now (no descriptors left, an I/O error, a permission) is
//   never written over while it stays so, and refused writes are reported as above. A
//   run that could not read it at its first read runs on first-run values held in
//   memory, and keeps doing so until readAgain reads the file;
// - the file is only replaced by a text that parses back to the values it was written
//   from; a file the lenient parser took in but whose print would not read back is
//   written as its values alone;
// - a section that appears twice is read and written in its first copy, and a rewrite
//   leaves one copy of each section.
//
// Game code names its values with the keys of SaveKeys.h and writes values that belong
// together (the balances, a migration) as one group, which lands whole or not at all.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/SaveKey.h"

class ConfigXml {
public:
    ConfigXml() = delete;

    // The value read as a signed decimal (saturated); 0 when missing or empty.
    static int getProp(const char* section, const char* key);
    // The balances are written with "%u" (and sometimes "%d"); this reads them back
    // exactly: a "%d" image of a large balance (-2^31..-1) maps back to its unsigned
    // value, anything beyond the 32-bit range saturates.
    static unsigned int getUProp(const char* section, const char* key);
    // The stored, still scrambled text; refills the table first when needed.
    static std::string getStrProp(const char* section, const char* key);
    // Stores value under section/key and rewrites the whole file atomically.
    static void setProp(const char* section, const char* key, const char* value, bool raw);

    // The same through the key table; the key's type picks the reader and the form.
    static int getProp(const SignedKey& key) { return getProp(key.section, key.key); }
    static unsigned int getUProp(const UnsignedKey& key) { return getUProp(key.section, key.key); }
    static void setProp(const SignedKey& key, int value);
    static void setProp(const UnsignedKey& key, std::uint32_t value);

    // One value of a group: the caller's decimal text, scrambled on the way in.
    struct Change {
        std::string section;
        std::string key;
        std::string value;
    };
    // Applies every change in one atomic durable rewrite, in order (a later change of
    // the same key wins): afterwards the file holds all of them or, when the write
    // fails or the process dies during it, none (the table holds them either way).
    // False when the file was not written.
    static bool setProps(const std::vector<Change>& changes);

    static void initXml();
    // Sets dynamicPath; the first time in a run reads the file into the table (making a
    // missing one, or replacing a damaged one, with the first-run values), later times
    // refill the table when the file changed and put back a file removed while running.
    static void ConfigInit();
    // For a run that could not read the file when it first looked: tries again, and when
    // the file can be read now, its values replace everything the run held in memory and
    // writes land again. True when the table holds the file's values (always, for a run
    // that read it). Called where the game fills its record from the save.
    static bool readAgain();

    // Damaged also stands for a file that cannot be read now.
    enum class ParseResult { Read, Missing, Damaged };
    // Adds one entry per attribute ("Section::key" -> stored text) to table.
    static ParseResult parseDoc(std::map<std::string, std::string>& table, const std::string& path);

    struct Entry {
        std::string section;
        std::string key;
        std::string stored;  // still scrambled
    };
    // The file's attributes in file order, first copy of each section (for support
    // tools); Missing/Damaged leave out empty.
    static ParseResult listEntries(const std::string& path, std::vector<Entry>& out);

    static void encodeWithNum(std::string& text);
    static void decodeWithNum(std::string& text);

    // Decimal readers of an unscrambled text: optional sign, then leading digits.
    static int parseInt(const std::string& text);
    static unsigned int parseUInt(const std::string& text);

    // Fixed forever: changing it makes every existing save unreadable. With 42 the
    // offsets at positions 0-15 are 32-47, so '-' and digits scramble to 'M'..'h',
    // all plain attribute characters.
    static constexpr unsigned scrambleMask = 42;
    static constexpr int sectionCount = 22;

    static bool inited;
    static bool updata;
    static std::map<std::string, std::string> dynaConf;
    static const char* const sAppName;
    static std::string dynamicPath;
    static const char* const elemChArr[sectionCount];

    // Number of parseDoc runs since the last reset (tests and benchmarks watch it).
    static unsigned parseCount;

    // Forgets the table and the flags, as at process start.
    static void reset();

    static std::string savePath();

private:
    static bool writeChanges(const std::vector<Change>& changes, bool raw);
    static bool initializing;
};
