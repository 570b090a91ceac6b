// The ball leaving a one-touch strike: speed, lift and direction by the kind
// of strike (pass, pressed clearance, free strike) and the kick motion.
#pragma once

// Launches the ball off the running strike motion (the contact point in
// BodyPoint); always kicks. The aim is the strike state's aim word.
void actStrikeLaunch(int person);
