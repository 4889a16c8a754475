#pragma once
// The story's people from one drawing routine: the same proportions for the
// owner, the girl, the mechanic and the worker, told apart by their colours,
// hair and hats; the pose is a parameter.

namespace Tools {

class Canvas;

enum class Person { Owner, Girl, Mechanic, Worker };
enum class Pose { Stand, Hello, Look, Miss };

// Draws the person standing with the feet at (x, y) (units, y down), the
// given height tall, facing right, or left when mirrored.
void DrawPerson(Canvas& canvas, Person person, Pose pose, double x, double y, double height,
                bool mirrored);

}  // namespace Tools
