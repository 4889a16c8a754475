/*
 * Checks the icon and cursor pictures and registers both with the platform under the program's
 * resource ids.
 */
#include "game/windows/ProgramResources.h"

#include "platform/Win32Window.h"

namespace Mirabon {

namespace {

bool IsWhole(const ProgramPicture& picture) {
    // The pixel count is compared in size_t, so a 32 x 32 cursor needs exactly 1024 pixels.
    return picture.width > 0 && picture.height > 0 &&
           picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height;
}

}  // namespace

bool RegisterProgramResources(const ProgramPicture& icon, const ProgramPicture& cursor) {
    if (!IsWhole(icon) || !IsWhole(cursor) || cursor.width != kProgramCursorSize ||
        cursor.height != kProgramCursorSize) {
        return false;
    }
    // Both registrations are attempted even when the first fails; only both succeeding gives true.
    const bool iconAdded =
        Platform::AddResourceImage(Platform::ResourceKind::Icon, kProgramIconResource, icon.width,
                                   icon.height, icon.pixels.data());
    const bool cursorAdded = Platform::AddResourceImage(
        Platform::ResourceKind::Cursor, kProgramCursorResource, cursor.width, cursor.height,
        cursor.pixels.data(), kProgramCursorHotSpot, kProgramCursorHotSpot);
    return iconAdded && cursorAdded;
}

}  // namespace Mirabon
