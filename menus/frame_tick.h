#pragma once
// The frame tick, run by the form's frame timer.
class TForm1;

// The capped frame time, the transition clock and the state's update; the released keys are
// cleared after it.
void TimerTimer(TForm1& f);
