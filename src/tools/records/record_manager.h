// The rules of the voice record manager window: the filters it saves, the list sessions it
// starts, the list shown 50 records a page, playback (by the radio in file mode 0, from the MP3
// files of the radio's record drive in file mode 1) and the export of record files. The window
// only shows what this holds and turns its timer flags into timers.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/app_paths.h"
#include "core/platform/notifier.h"
#include "core/platform/sound_output.h"
#include "core/text/lang_text.h"
#include "link/link_session.h"
#include "link/record_session.h"
#include "tools/records/drive_finder.h"
#include "tools/records/record_filter_settings.h"
#include "tools/records/record_list.h"
#include "tools/records/record_paths.h"
#include "tools/records/record_player.h"

namespace k230r {

// The save dialog of a record's export.
inline constexpr std::string_view kRecordFileFilter = "Record File (*.mp3)|*.mp3";

struct RecordManagerServices {
    LinkSession& link;
    Notifier& notifier;
    const AppPaths& paths;
    const LanguageTexts& texts;
    RecordPlayer& player;
    VolumeLister volumes;
    std::function<RecordMoment()> now;
};

// The grid's cells of one record.
struct RecordRowTexts {
    std::array<std::string, 7> cells;
};

class RecordManager {
public:
    static constexpr Long kPageRows = 50;
    static constexpr int kScanGiveUpTicks = 600;

    // languageId: 2 Chinese, else English; the window's and its sessions' only.
    RecordManager(RecordManagerServices services, Integer languageId);
    ~RecordManager();

    Integer LanguageId() const { return language_; }
    std::string T(const char* english, const char* chinese) const { return language_ == 2 ? chinese : english; }

    // ---- Opening -------------------------------------------------------------------------------
    // Filters from the settings (each key alone falling back), the cable taken as not echoing, the
    // tool port: the stored one when listed, else the programming port's when listed, else the first.
    void Load(const std::vector<std::string>& ports);
    RecordFilterSettings filter;

    // ---- The list button -----------------------------------------------------------------------
    // "Get File List": saves the filters and opens the port; "Quit Play Mode": queues "End".
    void ClickListButton();
    // Timer_Comm's tick: runs the session the button (or a play click) prepared.
    void TickComm();
    const std::string& ListCaption() const { return listCaption_; }
    bool ListEnabled() const { return listEnabled_; }
    bool SessionRunning() const { return sessionRunning_; }
    // Closing while a session runs: the port closes, which ends its loop.
    void AbortSession();

    // ---- The list ------------------------------------------------------------------------------
    const RecordListState& List() const { return list_; }
    Integer FileMode() const { return session_->RecordStateFlag; }
    Long PageCount() const { return pageCount_; }
    Long Page() const { return page_; }
    // Rows of the page shown (at least one, empty, when there are no records).
    std::vector<RecordRowTexts> PageRows() const;
    void ShowPage(Long page);  // -1: the current one
    void NextPage() { ++page_; ShowPage(-1); }
    void PreviousPage() { --page_; ShowPage(-1); }
    bool NextEnabled() const { return nextEnabled_; }
    bool PreviousEnabled() const { return previousEnabled_; }
    bool PlayAreaEnabled() const { return frame2Enabled_; }

    // ---- Playback ------------------------------------------------------------------------------
    // row: 0-based row of the page.
    void ClickPlay(int row);
    void ClickPause();
    void ClickStop();
    void TickPlay();
    void TickScan();
    Integer PlayState() const { return playState_; }
    bool PlayEnabled() const { return playEnabled_; }
    bool PauseEnabled() const { return pauseEnabled_; }
    bool StopEnabled() const { return stopEnabled_; }
    bool ExportEnabled() const { return exportEnabled_; }
    long ProgressMax() const { return progressMax_; }
    long ProgressValue() const { return progressValue_; }
    const std::string& PlayText() const { return label6_; }
    bool PlayTextVisible() const { return label6Visible_; }
    const std::string& DriveText() const { return label1_; }
    bool DriveTextVisible() const { return label1Visible_; }
    bool PlayTimerOn() const { return playTimer_; }
    bool ScanTimerOn() const { return scanTimer_; }
    bool CommTimerOn() const { return commTimer_; }
    const std::optional<std::filesystem::path>& DriveBase() const { return driveBase_; }
    // Stops what plays, as a page change does; file mode 1 closes the media.
    void StopPlayback();

    // ---- Export --------------------------------------------------------------------------------
    // The file of the record on this row, or nothing ("Invalid Record File!" shown).
    std::optional<std::filesystem::path> ExportSource(int row);
    bool Export_Record_File(const std::filesystem::path& source, const std::filesystem::path& target);
    // Every record's file into the folder, named yyyy-MM-dd_HH-mm-ss with _RX or _TX and ".mp3",
    // "_2", "_3" ... for a name already taken. The number of files copied.
    int ExportAll(const std::filesystem::path& folder);
    static std::string ExportName(const RecordData& record);

    // Told whenever something shown changed (the session calls back from inside its loop).
    std::function<void()> changed;

    // The number boxes: digits, control characters and 127 pass; Enter moves on (the view).
    static bool NumberBoxKeyPasses(char32_t c);
    // Puts a pair of range boxes in order: an unreadable first box is 0, second 999999.
    static void OrderRange(std::string& low, std::string& high);

    RecordSession& Session() { return *session_; }

private:
    void Changed() { if (changed) changed(); }
    void RecordShowGrid();
    void ShowQuitPlayMode();
    void ShowPlayState();
    void ShowPlayModeReady();
    void StartRecordDriveSearch();
    void PlayAcknowledged(int action);
    void StopForFileModeZero();
    std::optional<std::filesystem::path> RecordFilePath(const RecordData& record) const;

    RecordManagerServices s_;
    NoSoundOutputNotice noSound_{s_.notifier, s_.texts};
    Integer language_;
    std::unique_ptr<RecordSession> session_;
    RecordListState list_;
    std::string listCaption_;
    bool listEnabled_ = true;
    bool sessionRunning_ = false;
    Long pageCount_ = 0;
    Long page_ = 0;
    bool nextEnabled_ = false;
    bool previousEnabled_ = false;
    bool frame2Enabled_ = false;
    Integer playState_ = 0;
    RecordData curRecord_;
    std::filesystem::path playFile_;
    RecordMoment playStart_ = 0;
    RecordMoment playEnd_ = 0;
    bool playEnabled_ = true;
    bool pauseEnabled_ = false;
    bool stopEnabled_ = false;
    bool exportEnabled_ = false;
    long progressMax_ = 100;
    long progressValue_ = 0;
    std::string label6_;
    bool label6Visible_ = false;
    std::string label1_;
    bool label1Visible_ = false;
    bool playTimer_ = false;
    bool scanTimer_ = false;
    bool commTimer_ = false;
    int scanTicks_ = 0;
    std::optional<std::array<std::string, 4>> probePaths_;
    std::optional<std::filesystem::path> driveBase_;
};

}  // namespace k230r
