// The English texts of the window descriptions' titles, captions and labels.
#include "tools/mkdata/Texts.h"

namespace Tools {

// Returns the English key/text table for the window descriptions. Each key joins a group and a
// name with a slash, such as "menu/start". A text may hold %NAME% placeholders like
// %PROFILE_NAME%, %MONEY% or %DAY%, and a few wrap parts of the line in {rule color(1 1 1 1)}{...}
// groups. Equal texts still get their own keys, such as "Best days" under both menu/high_scores
// and high_scores/title, so one can change without the other. Every key here also appears in the
// Russian table. The Russian table also has day/experience_label, day/mood_label,
// reset/keep_playing, shop/buy and notice/profile_list_set_aside, which this one lacks.
const std::vector<TextEntry>& EnglishWindowTexts() {
    // The vector is a function-local static, so it is built only on the first call. C++ runs that
    // initialisation once, even if several threads make the first call at the same moment. Entries
    // keep the order written here, and no key appears twice.
    static const std::vector<TextEntry> texts = {
        {"loading/progress", "Loading... %PROGRESS%"},
        {"menu/welcome", "Welcome, %PROFILE_NAME%!"},
        {"menu/start", "Play"},
        {"menu/high_scores", "Best days"},
        {"menu/options", "Options"},
        {"menu/change_player", "Players"},
        {"menu/exit", "Quit"},
        {"options/title", "Options"},
        {"options/sound", "Sounds"},
        {"options/music", "Music"},
        {"options/fullscreen", "Full screen"},
        {"options/video_mode", "Screen"},
        {"options/defaults", "Defaults"},
        {"options/accept", "Done"},
        {"exit/question", "Leave Mirabon for today?"},
        {"exit/quit", "Quit"},
        {"high_scores/title", "Best days"},
        {"high_scores/day", "Day %DAY%"},
        {"high_scores/none", "No records yet."},
        {"profiles/title", "Players"},
        {"profiles/create", "New player"},
        {"profiles/rename", "Rename"},
        {"profiles/delete", "Delete"},
        {"profiles/done", "Done"},
        {"profiles/welcome", "Welcome! What is your name?"},
        {"profiles/new", "Name of the new player:"},
        {"profiles/rename_question", "A new name for the player:"},
        {"profiles/name_taken", "A player of that name exists already."},
        {"profiles/delete_question", "Delete the player %PROFILE_NAME% for good?"},
        {"notice/close", "OK"},
        {"notice/save_failed",
         "Your progress could not be saved in this folder:|%FOLDER%|Check that the folder can "
         "be written to and the disk is not full. You can play on, but what is not saved is "
         "lost when the game closes."},
        {"notice/profile_set_aside",
         "The player file %FILE% could not be read. The other players are kept. The damaged "
         "file was moved to:|%KEPT%"},
        {"notice/high_scores_set_aside",
         "The table of best days could not be read and starts empty. The damaged file was "
         "moved to:|%KEPT%"},
        {"notice/settings_set_aside",
         "The settings could not be read; the game starts with the usual ones. The damaged "
         "file was moved to:|%KEPT%"},
        {"notice/file_set_aside",
         "The file %FILE% could not be read and starts afresh. The damaged file was moved "
         "to:|%KEPT%"},
        {"notice/unreadable",
         "The file %FILE% could not be read, nor moved aside, in this folder:|%FOLDER%"},
        {"day/title", "Day %DAY%"},
        {"day/money", "Savings: %MONEY%"},
        {"day/experience", "%CURRENT% of %NEXT%"},
        {"day/experience_max", "Top experience reached!"},
        {"day/machines", "Café machines"},
        {"day/upgrade", "Machines"},
        {"day/play", "Open the café"},
        {"continue/title", "Welcome back!"},
        {"continue/level", "A day is waiting for you."},
        {"continue/score", "Go on where you left off?"},
        {"continue/resume", "Go on"},
        {"continue/restart", "Start again"},
        {"reset/question", "The story is over. Start a new café from the first day?"},
        {"reset/confirm", "Start anew"},
        {"day_complete/title", "Day %DAY% is over"},
        {"day_complete/food_sales", "Sales: %MONEY%"},
        {"day_complete/tips", "Tips: %MONEY%"},
        {"day_complete/total_sales", "Total: %MONEY%"},
        {"day_complete/customers", "Customers served: %SERVED% of %TOTAL%"},
        {"level_complete/words", "{rule color(1 1 1 1)}{Day} {rule color(1 1 1 1)}{complete!}"},
        {"shop/level", "Experience: {rule color(1 1 1 1)}{%PROFESSIONALISM%} of %LEVEL%"},
        {"shop/cost",
         "{rule color(1 1 1 1)}{Price: %COST%}   {rule color(1 1 1 1)}{You have: %MONEY%}"},
        {"shop/purchased", "Already in your café"},
        {"hud/money", "%MONEY%"},
        {"game_menu/title", "Pause"},
        {"game_menu/resume", "Go on"},
        {"game_menu/restart", "Restart day"},
        {"game_menu/leave", "Leave day"},
        {"pause/text", "The café waits for you."},
        {"pause/resume", "Go on"},
        {"game_exit/question", "Quit the game? The day is lost."},
        {"restart/question", "Start this day again from the beginning?"},
        {"leave/question", "Leave this day? It will not count."},
    };
    // Returns a reference rather than a copy. It stays valid until the program ends, and callers
    // cannot change the table through it, because it is const.
    return texts;
}

}  // namespace Tools
