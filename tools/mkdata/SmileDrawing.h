#pragma once
// A round face from frowning (0) to beaming (1), for the day's results and
// the customers' balloons.

namespace Tools {

class Canvas;

void DrawSmile(Canvas& canvas, double side, double happiness);

}  // namespace Tools
