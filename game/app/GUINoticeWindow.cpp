/*
 * Queues file notices and shows them together in one panel. Add appends notices to a waiting list.
 * Update opens the panel only when the caller allows it and something is waiting, and closes it on
 * the close button or ENTER. Open composes every waiting notice into one text and empties the
 * queue, so notices added while the panel is open wait for the next opening. Compose puts one
 * paragraph for all failed saves first, then one paragraph per other notice.
 */
#include "game/app/GUINoticeWindow.h"

#include <algorithm>

#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Model.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "framework/AudioManager.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUITextTool.h"
#include "guitools/GUIWindowControl.h"
#include "platform/FileSystem.h"

namespace Mirabon {

using QuenzaEngine::FileNotice;

namespace {

// Replaces every "%name%" marker in the text; for example, the name FILE replaces "%FILE%".
void Replace(std::wstring& text, const std::wstring& name, const std::wstring& value) {
    QuenzaEngine::ReplaceAllW(text, L"%" + name + L"%", value);
}

}  // namespace

GUINoticeWindow::GUINoticeWindow(GameFramework::AudioManager* audio,
                                 GameTools::DataKeeper* dataKeeper,
                                 GUITools::GUIToolManager* toolManager,
                                 QuenzaEngine::GUIWindow* parent)
    : GUIWindowBase(dataKeeper, toolManager, parent, kWindowName), audio(audio) {
    // Puts the panel on its own fixed layer.
    rootWindow->SetLayer(kLayer);
    closeButton = GetButton(GetWindowName() + "/window/button_0");
    // The panel pops in by its model, seen from either side.
    if (HasWindowControl(GetWindowName() + "/window")) {
        if (QuenzaEngine::Model* model =
                GetWindowControl(GetWindowName() + "/window")->GetWindow()->model) {
            model->ClearFlags(QuenzaEngine::ModelCullCounterClockwise);
            model->ClearFlags(QuenzaEngine::ModelCullClockwise);
        }
    }
}

GUINoticeWindow::~GUINoticeWindow() {
    if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance()) {
        gui->ReleaseMouse(this);
    }
}

void GUINoticeWindow::Add(const std::vector<FileNotice>& notices) {
    waiting.insert(waiting.end(), notices.begin(), notices.end());
}

void GUINoticeWindow::Update(bool mayOpen) {
    if (open) {
        QuenzaEngine::Controls* controls = QuenzaEngine::Controls::GetInstance();
        // ENTER counts only when the controls exist. Only an ENTER close locks input; a click
        // close does not.
        const bool enter = controls != nullptr && controls->IsKeyPressed("ENTER");
        if ((closeButton != nullptr && closeButton->clicked) || enter) {
            if (enter) {
                controls->LockInput();
            }
            Close();
        }
    } else if (mayOpen && !waiting.empty()) {
        Open();
    }
    GUIWindowBase::Update();
}

void GUINoticeWindow::Open() {
    shownText = Compose(waiting);
    waiting.clear();
    if (HasTextControl(GetWindowName() + "/window/text")) {
        GetTextControl(GetWindowName() + "/window/text")->SetLiteralText(shownText);
    }
    open = true;
    GUIWindowBase::Show(true);
    if (audio != nullptr) {
        audio->PlaySound(SoundWindowAppear);
    }
    if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance();
        gui != nullptr && closeButton != nullptr) {
        // Holds the mouse for this window with only the close button listed. Close and the
        // destructor release it.
        gui->HoldMouse(this, {closeButton});
    }
}

void GUINoticeWindow::Close() {
    open = false;
    GUIWindowBase::Show(false);
    if (QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance()) {
        gui->ReleaseMouse(this);
    }
}

std::wstring GUINoticeWindow::Text(const std::string& key) const {
    // Without a text tool, every text is empty, so placeholders have nothing to replace.
    return textTool != nullptr ? textTool->GetText(key) : std::wstring();
}

std::wstring GUINoticeWindow::ShowPath(const std::string& path) {
    const std::wstring native = QuenzaEngine::NarrowToWide(Platform::ToNativePath(path));
    std::wstring shown;
    // Splits the path into pieces that each end with a '/'. When adding the next piece would take
    // the current line past kPathLine characters, it inserts '|' and counts the new line from
    // there.
    std::size_t lineStart = 0;
    std::size_t from = 0;
    while (from < native.size()) {
        // The next piece runs to and with the next '/' after its first character.
        std::size_t end = native.find(L'/', from + 1);
        end = end == std::wstring::npos ? native.size() : end + 1;
        const std::size_t lineLength = shown.size() - lineStart;
        // The first piece of a line is never moved down, even if it is longer than the limit. With
        // a limit of 10, "ab/cdefgh/ij" becomes "ab/cdefgh/|ij".
        if (lineLength > 0 && lineLength + (end - from) > kPathLine) {
            shown += L'|';
            lineStart = shown.size();
        }
        shown.append(native, from, end - from);
        from = end;
    }
    return shown;
}

std::wstring GUINoticeWindow::Compose(const std::vector<FileNotice>& notices) const {
    std::vector<std::string> folders;
    std::vector<std::wstring> paragraphs;
    for (const FileNotice& notice : notices) {
        if (notice.kind != FileNotice::Kind::SaveFailed) {
            continue;
        }
        // Save failures are grouped by folder, with each folder listed once under an exact string
        // comparison.
        const std::string folder = QuenzaEngine::GetFileFolder(notice.path);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
        }
    }
    // A folder inside another one that is named already is not named again.
    std::erase_if(folders, [&folders](const std::string& folder) {
        return std::any_of(folders.begin(), folders.end(), [&folder](const std::string& outer) {
            return folder.size() > outer.size() + 1 &&
                   QuenzaEngine::ToLower(folder.substr(0, outer.size() + 1)) ==
                       QuenzaEngine::ToLower(outer + "\\");
        });
    });
    if (!folders.empty()) {
        std::wstring shownFolders;
        for (const std::string& folder : folders) {
            // The folders of all failed saves go into one paragraph, separated by '|'.
            shownFolders += (shownFolders.empty() ? L"" : L"|") + ShowPath(folder);
        }
        std::wstring text = Text("notice/save_failed");
        Replace(text, L"FOLDER", shownFolders);
        paragraphs.push_back(std::move(text));
    }
    // Each remaining notice gets its own paragraph, in queue order, after the save-failure
    // paragraph.
    for (const FileNotice& notice : notices) {
        if (notice.kind == FileNotice::Kind::SaveFailed) {
            continue;
        }
        const std::string name = QuenzaEngine::GetFileName(notice.path);
        std::wstring text;
        // The unreadable kind wins over the extension. Otherwise the file's extension picks the
        // text, and any other file gets the general text.
        if (notice.kind == FileNotice::Kind::Unreadable) {
            text = Text("notice/unreadable");
        } else if (QuenzaEngine::HasFileExtension(name, "prf")) {
            text = Text("notice/profile_set_aside");
        } else if (QuenzaEngine::HasFileExtension(name, "pmf")) {
            text = Text("notice/profile_list_set_aside");
        } else if (QuenzaEngine::HasFileExtension(name, "hsf")) {
            text = Text("notice/high_scores_set_aside");
        } else if (QuenzaEngine::HasFileExtension(name, "ini")) {
            text = Text("notice/settings_set_aside");
        } else {
            text = Text("notice/file_set_aside");
        }
        // Each language's text quotes the name as that language quotes.
        Replace(text, L"FILE", QuenzaEngine::NarrowToWide(name));
        Replace(text, L"FOLDER", ShowPath(QuenzaEngine::GetFileFolder(notice.path)));
        Replace(text, L"KEPT", ShowPath(notice.keptPath));
        paragraphs.push_back(std::move(text));
    }
    std::wstring composed;
    for (const std::wstring& paragraph : paragraphs) {
        // Paragraphs are joined with "||". No notices give an empty text.
        composed += (composed.empty() ? L"" : L"||") + paragraph;
    }
    return composed;
}

}  // namespace Mirabon
