#pragma once
// TBackupFile packs a list of files into one archive file, or a chain of volumes when
// MaxSize is set, and unpacks such an archive into a folder. Bytes flow from a file
// in 16384-byte chunks, each into a zlib stream of its own (or raw when it does not
// shrink), into the archive; and back the same way. Two chunk areas, a file buffer
// and one zlib state are all that is held, whatever the size of a member.
//
// Failures inside the data come back as an error code with a fixed text, given to
// OnError or else to the toolkit's error box, once, at the end of the operation.
// An unreadable archive header, a damaged record head and a few others raise
// brov::Error instead. A handler that clears Continue stops the operation without
// any message.
//
// The component runs on the interface thread and lets pending window messages
// through after every block (Toolkit::processMessages), so callers must keep it from
// being entered again while it works.

#include "platform/files/FileStream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace brov::archive {

class ChunkCodec;

enum TBackupMode { bmAll, bmIncremental };
enum TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };
enum TCompressionLevel { clFastest, clNone, clDefault, clMax };

using TPercentage = int;   // 0 to 100

class TBackupFile {
public:
    // Error codes and their texts.
    enum : int32_t {
        ecReadFile = 1,            // "Błąd odczytu pliku": a member or its data cannot be read
        ecOverwrite = 2,           // "Overwriting file failed": a target cannot be written
        ecReadArchive = 3,         // "Błąd odczytu archiwum" (raised, never set)
        ecWriteArchive = 4,        // "Błąd zapisu do archiwum"
        ecArchiveType = 5,         // "Invalid archive type" (raised, never set)
        ecCompression = 6,         // "Compression error"
        ecTempFile = 7,            // "Cannot create temporary file to save the file IDs"
    };
    static std::string errorText(int32_t code);

    using TProgressEvent = std::function<void(TBackupFile& Sender, const std::string& Filename,
                                              TPercentage Percent, bool& Continue)>;
    using TNeedDiskEvent = std::function<void(TBackupFile& Sender, uint16_t DiskID, bool& Continue)>;
    using TRestoreFileEvent = std::function<void(TBackupFile& Sender, std::string& Filename, int32_t FA,
                                                 bool& DoRestore)>;
    // Stream is the member's file, open and positioned after its last byte. The
    // handler may close it, or put another stream in its place; whatever Stream then
    // holds gets the stored date-time and is closed.
    using TFileRestoredEvent = std::function<void(TBackupFile& Sender, std::string& Filename,
                                                  std::unique_ptr<files::FileStream>& Stream)>;
    using TBackupErrorEvent = std::function<void(TBackupFile& Sender, int32_t Error, const std::string& ErrString)>;

    // What the program's toolkit gives the component. Unset parts: no messages are
    // pumped, the disk prompt answers Cancel, the error box shows nothing.
    struct Toolkit {
        std::function<void()> processMessages;
        // An information box with the buttons OK and Cancel; true for OK.
        std::function<bool(const std::string& caption, const std::string& text)> askOkCancel;
        // An error box with the one button OK; returns when it is closed.
        std::function<void(const std::string& caption, const std::string& text)> showError;
    };
    static void setToolkit(Toolkit toolkit);
    static const Toolkit& toolkit();

    TBackupFile();
    ~TBackupFile();
    TBackupFile(const TBackupFile&) = delete;
    TBackupFile& operator=(const TBackupFile&) = delete;

    // Published properties. Those with accessors are methods; the rest are plain
    // fields, as they are read and written directly.
    std::string Version() const { return GetVersionText(); }
    std::string GetVersionText() const;                 // always "5.00"
    void SetVersionText(const std::string& value);      // ignored
    std::string BackupTitle;
    TBackupMode BackupMode() const { return FBackupMode; }
    // A change to bmIncremental also sets SetArchiveFlag.
    void SetBackupMode(TBackupMode value);
    TCompressionLevel CompressionLevel = clFastest;
    TRestoreMode RestoreMode = rmAll;
    int32_t MaxSize = 0;                // volume limit in bytes; 0: one archive file
    bool SetArchiveFlag = false;        // clear the archive attribute of packed files
    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TFileRestoredEvent OnFileRestored;
    TBackupErrorEvent OnError;
    bool RestoreFullPath = false;
    bool SaveFileID = false;

    // Packs the files that Files names (paths or masks, each optionally followed by
    // " /s" for its subfolders too) into ArchiveName, replacing that file. True only
    // when the archive was written to its end. Raises brov::Error, before writing
    // anything, for a MaxSize that leaves no room for a block in a volume, for files
    // that do not fit the archive's 32-bit sizes, and for a file that exists but
    // cannot be opened ("Cannot open file %s"); "Stream write error" when a record
    // name cannot be written.
    bool Backup(const std::vector<std::string>& Files, const std::string& ArchiveName);

    // Unpacks ArchiveName into TargetDir (created when missing); an empty TargetDir
    // puts every member back under its stored path. False, without a message, when
    // the archive does not exist. Only a member's bare name is written into
    // TargetDir (with RestoreFullPath its stored path below TargetDir). A bare name
    // that is empty, "." or "..", and a stored path with a ".." part, count as
    // damage of that member (code 1): nothing is ever written outside TargetDir.
    // A target that cannot be created or written stops the unpacking with code 2:
    // the failure is a write, which the read error of code 1 would misname.
    // Raises brov::Error "Błąd odczytu archiwum" for an unreadable header, "Stream
    // read error" for a record head that cannot be read, "Invalid archive type" for
    // a wrong signature in a section that is skipped or continued.
    bool Restore(const std::string& ArchiveName, const std::string& TargetDir);

    // The last operation's state, kept until the next one begins.
    int32_t fileCount() const { return FileCount; }
    int32_t totalSize() const { return TotalSize; }
    int64_t processedSize() const { return ProcessedSize; }
    int32_t errorCode() const { return ErrorCode; }
    // The member file that the last Restore was writing when it ended, its data
    // cut off: by damage, a failed write, a stop, a volume that did not come or
    // an exception. Empty when every member it wrote is whole.
    const std::string& unfinishedFile() const { return unfinished_; }

private:
    void CollectFiles(const std::string& Entry);
    void WriteFileData();
    // True when the section was read up to its terminator.
    bool ReadFileData(files::FileStream& Source, files::FileStream* Target, bool DoWrite);
    void ReportError(int32_t Code);

    void progress(const std::string& fileName);
    void progressAt(const std::string& fileName, TPercentage percent);
    void pumpMessages();
    bool askForDisk(int64_t volume, const std::string& shownNumber);
    bool writeArchive(const void* data, size_t n);
    bool writeArchiveInt(int32_t value);
    void finishRestored(std::unique_ptr<files::FileStream>& target, int32_t dateTime);
    // After a member's section: whole when it ended and nothing failed.
    void markFinished(bool sectionEnded);

    TBackupMode FBackupMode = bmAll;

    int32_t FileCount = 0;
    int32_t TotalSize = 0;
    // Kept wide: a damaged or hostile archive may unpack to more than 2^31 bytes.
    int64_t ProcessedSize = 0;
    std::string CurrentFile;
    std::string unfinished_;
    bool ContinueFlag = false;
    int32_t ErrorCode = 0;

    // Packing state.
    std::vector<std::string> gathered_;
    std::unordered_set<std::string> gatheredSet_;
    std::string archiveName_;
    std::unique_ptr<files::FileStream> archive_;
    std::unique_ptr<files::FileStream> member_;
    int64_t volume_ = 1;
    int64_t remaining_ = 0;

    std::unique_ptr<ChunkCodec> codec_;
    std::unique_ptr<unsigned char[]> chunk_;
    std::unique_ptr<unsigned char[]> block_;
};

} // namespace brov::archive
