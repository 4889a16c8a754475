// The Russian texts of the window descriptions' titles, captions and labels.
#include "tools/mkdata/Texts.h"

namespace Tools {

// Returns the Russian key/text table, keyed the same way as the English one and using the same
// %NAME% placeholders and {rule color(1 1 1 1)}{...} groups. Several texts say more than their
// English counterparts. high_scores/none adds a second part after a '|', and notice/unreadable
// adds a closing sentence. shop/level places its rule group around the stars needed, where the
// English places it around %PROFESSIONALISM% alone. This table also holds the extra keys
// day/experience_label, day/mood_label, reset/keep_playing, shop/buy and
// notice/profile_list_set_aside.
const std::vector<TextEntry>& RussianWindowTexts() {
    // Built once, on the first call, as a function-local static whose initialisation C++ runs
    // exactly once, even across threads. The order here is kept, and no key repeats. A text split
    // over several adjacent literals, as in notice/settings_set_aside, is joined into one string
    // by the compiler.
    static const std::vector<TextEntry> texts = {
        {"loading/progress", "Загрузка... %PROGRESS%%"},
        {"menu/welcome", "Привет, %PROFILE_NAME%!"},
        {"menu/start", "Играть"},
        {"menu/high_scores", "Лучшие дни"},
        {"menu/options", "Настройки"},
        {"menu/change_player", "Игроки"},
        {"menu/exit", "Выход"},
        {"options/title", "Настройки"},
        {"options/sound", "Звуки"},
        {"options/music", "Музыка"},
        {"options/fullscreen", "Во весь экран"},
        {"options/video_mode", "Разрешение"},
        {"options/defaults", "Сбросить"},
        {"options/accept", "Готово"},
        {"exit/question", "Закрыть Мирабон на сегодня?"},
        {"exit/quit", "Выйти"},
        {"high_scores/title", "Лучшие дни"},
        {"high_scores/day", "День %DAY%"},
        {"high_scores/none",
         "Рекордов пока нет.|Рекорд появляется в конце истории: день, когда кафе стало вашим."},
        {"profiles/title", "Игроки"},
        {"profiles/create", "Новый игрок"},
        {"profiles/rename", "Изменить"},
        {"profiles/delete", "Удалить"},
        {"profiles/done", "Готово"},
        {"profiles/welcome", "Добро пожаловать! Как вас зовут?"},
        {"profiles/new", "Имя нового игрока:"},
        {"profiles/rename_question", "Новое имя игрока:"},
        {"profiles/name_taken", "Игрок с таким именем уже есть."},
        {"profiles/delete_question", "Удалить игрока «%PROFILE_NAME%» навсегда?"},
        {"notice/close", "Понятно"},
        {"notice/save_failed",
         "Не удалось сохранить игру в папке:|%FOLDER%|Проверьте, что в папку можно писать и "
         "диск не заполнен. Играть можно дальше, но несохранённое пропадёт, когда игра "
         "закроется."},
        {"notice/profile_set_aside",
         "Не удалось прочитать файл игрока «%FILE%»: игрок убран из списка. Повреждённый файл "
         "перенесён сюда:|%KEPT%"},
        {"notice/profile_list_set_aside",
         "Не удалось прочитать список игроков «%FILE%»: он составлен заново из найденных "
         "игроков, их прогресс сохранён. Повреждённый файл перенесён сюда:|%KEPT%"},
        {"notice/high_scores_set_aside",
         "Не удалось прочитать таблицу лучших дней, она начата заново. Повреждённый файл "
         "перенесён сюда:|%KEPT%"},
        {"notice/settings_set_aside",
         "Не удалось прочитать настройки, игра начинается с настройками по умолчанию. Повреждённый "
         "файл "
         "перенесён сюда:|%KEPT%"},
        {"notice/file_set_aside",
         "Не удалось прочитать файл «%FILE%». Повреждённый файл перенесён сюда:|%KEPT%"},
        {"notice/unreadable",
         "Не удалось ни прочитать, ни убрать в сторону файл «%FILE%» в папке:|%FOLDER%|Он "
         "оставлен как есть: игра не записывает поверх него."},
        {"day/title", "День %DAY%"},
        {"day/money", "Сбережения: %MONEY%"},
        {"day/experience", "%CURRENT% из %NEXT%"},
        {"day/experience_label", "Чаевые до новой звезды"},
        {"day/experience_max", "Все звёзды получены!"},
        {"day/mood_label", "Её настроение"},
        {"day/machines", "Класс кафе"},
        {"day/upgrade", "Аппараты"},
        {"day/play", "Открыть кафе"},
        {"continue/title", "С возвращением!"},
        {"continue/level", "Вас ждёт новый день."},
        {"continue/score", "Продолжить с того же места?"},
        {"continue/resume", "Продолжить"},
        {"continue/restart", "Заново"},
        {"reset/question", "История окончена.|Начать новое кафе с первого дня?"},
        {"reset/confirm", "Начать заново"},
        {"reset/keep_playing", "Играть дальше"},
        {"day_complete/title", "День %DAY% окончен"},
        {"day_complete/food_sales", "Продажи: %MONEY%"},
        {"day_complete/tips", "Чаевые: %MONEY%"},
        {"day_complete/total_sales", "Итого: %MONEY%"},
        {"day_complete/customers", "Обслужено гостей: %SERVED% из %TOTAL%"},
        {"level_complete/words", "{rule color(1 1 1 1)}{День} {rule color(1 1 1 1)}{завершён!}"},
        {"shop/level", "{rule color(1 1 1 1)}{Нужно звёзд: %PROFESSIONALISM%}   У вас: %LEVEL%"},
        {"shop/cost",
         "{rule color(1 1 1 1)}{Цена: %COST%}   {rule color(1 1 1 1)}{У вас: %MONEY%}"},
        {"shop/purchased", "Уже стоит в кафе"},
        {"shop/buy", "Купить"},
        {"hud/money", "%MONEY%"},
        {"game_menu/title", "Пауза"},
        {"game_menu/resume", "Продолжить"},
        {"game_menu/restart", "Начать день заново"},
        {"game_menu/leave", "Прервать день"},
        {"pause/text", "Кафе ждёт вас."},
        {"pause/resume", "Продолжить"},
        {"game_exit/question", "Выйти из игры? День будет потерян."},
        {"restart/question", "Начать этот день сначала?"},
        {"leave/question", "Прервать день? Он не будет засчитан."},
    };
    // The reference stays valid for the life of the program, so callers may keep it without
    // copying the table. Because the table is const, they cannot alter it through the reference.
    return texts;
}

}  // namespace Tools
