// The text packs of every language: one row per text the screens name, the
// groups placed on the language data rows that load them.
#include <algorithm>
#include <map>

#include "uigen.h"
#include "ui/menufileid.h"

// The upper half of an id is the group and the lower half the item, so 0x000C000F is item 0x0F of
// group 0x0C. The third column names another item of the same group with a shorter wording, 0 for
// none: "Quit Match" there points to item 0x18, "Quit". An empty last column means English in
// every language. Rows may stand in any order because groupFile sorts them, but an id should occur
// once, and its group must be listed in uiTextGroups or the text reaches no pack. Formats such as
// %d are stored as written.
const UiTextRow uiTextRows[] = {
    // The main menu: the header, the title menu's help lines and sub-menu
    // labels, the quit question, the pre-match screens' titles and help.
    {0x012C0019, "MAIN MENU", 0, {}},
    {0x00C8000C, "Play a match against the computer or a friend.", 0, {}},
    {0x00C80011, "Manage a club through the seasons of a league.", 0, {}},
    {0x00C8002E, "Play a league season.", 0, {}},
    {0x00C80027, "Play a cup tournament.", 0, {}},
    {0x00C80012, "Take on the skill challenges.", 0, {}},
    {0x00C80006, "Edit players, teams and names.", 0, {}},
    {0x00C80028, "Change the game's settings.", 0, {}},
    {0x00C80031, "Play against others over the network.", 0, {}},
    {0x03870011, "Leave the game.", 0, {}},
    {0x00C8000D, "Choose sides, teams, kits and settings, then play.", 0, {}},
    {0x00C80038, "One player against the computer, straight away.", 0, {}},
    {0x00C80024, "Two players against each other, straight away.", 0, {}},
    {0x00C80025, "A match with the team set-up before the kick-off.", 0, {}},
    {0x00C8000F, "", 0, {}},
    {0x00C8000A, "Start a new one.", 0, {}},
    {0x00C8000B, "Carry on with the saved one.", 0, {}},
    {0x00C80003, "Carry on with the saved tournament.", 0, {}},
    {0x012C0011, "Match", 0, {}},
    {0x012C0041, "Quick Match: 1 Player", 0, {}},
    {0x012C0042, "Quick Match: 2 Players", 0, {}},
    {0x012C0013, "Match with Team Set-up", 0, {}},
    {0x012C0014, "New", 0, {}},
    {0x012C0015, "Continue", 0, {}},
    {0x012C0018, "Continue Tournament", 0, {}},
    {0x012C0043, "Edit Team", 0, {}},
    {0x012C0054, "SELECT SIDES AND TEAMS", 0, {}},
    {0x012C0055, "KIT SELECTION", 0, {}},
    {0x012C0056, "MATCH SETTINGS", 0, {}},
    {0x012C0057, "HOME", 0, {}},
    {0x012C003C, "v", 0, {}},
    {0x012C0058, "AWAY", 0, {}},
    {0x012C0060, "Quit the game?", 0, {}},
    {0x012C0061, "No", 0, {}},
    {0x012C0062, "Yes", 0, {}},
    {0x00C90020, "Left/Right: the kits. Confirm: on. Back: the teams again.", 0, {}},
    // The kit selection's labels of the two kits.
    {0x006B0005, "1st Kit", 0, {}},
    {0x006B0006, "2nd Kit", 0, {}},
    {0x00C90021, "Confirm: kick off. Back: the kits again.", 0, {}},
    // Result flow: the button-guide entry shown when the highlights can be watched.
    {0x000A0053, "Highlights", 0, {}},
    // Player data panel: the preferred foot.
    {0x000F0006, "Left", 0, {}},
    {0x000F0008, "Right", 0, {}},
    // The set-piece taker page's captions.
    {0x000F0020, "Placing", 0, {}},
    {0x000F0021, "Crossing", 0, {}},
    {0x000F0022, "Shooting", 0, {}},
    {0x000F0023, "Vision", 0, {}},
    {0x000F0024, "Technique", 0, {}},
    {0x000F0025, "Foot", 0, {}},
    // Ball names by ball, and the ball label of the match information.
    {0x000A0009, "Ball", 0, {}},
    {0x000B003F, "Special Ball", 0, {}},
    {0x000B0043, "Match Ball", 0, {}},
    {0x000B0044, "Classic Ball", 0, {}},
    {0x000B0045, "Standard Ball", 0, {}},
    {0x000B0046, "Retro Ball", 0, {}},
    {0x000B0047, "Gold Ball", 0, {}},
    {0x000B0048, "Winter Ball", 0, {}},
    {0x000B002E, "Substitution", 0, {}},
    // The overlay: the scoreboard's period names (periods 2, 0, 3, 1), its
    // text before the kick-off, and the message window's three messages.
    {0x000A0011, "ET1", 0, {}},
    {0x000A0012, "1st", 0, {}},
    {0x000A0013, "ET2", 0, {}},
    {0x000A0014, "2nd", 0, {}},
    {0x000B0030, "KICK-OFF", 0, {}},
    {0x000B001D, "Replay saved", 0, {}},
    {0x000B003D, "Golden goal", 0, {}},
    {0x000B0041, "Penalty shoot-out", 0, {}},
    // The result screen: headings, the post-match menu's items, the period panel's labels.
    {0x000B000C, "HALF TIME", 0, {}},
    {0x000B000D, "FULL TIME", 0, {}},
    {0x000B000E, "PENALTIES", 0, {}},
    {0x000B0010, "EXTRA TIME", 0, {}},
    {0x000A0041, "Second Half", 0, {}},
    {0x000A0040, "Player Ratings", 0, {}},
    {0x000A0045, "Statistics", 0, {}},
    {0x000A005E, "Change Teams", 0, {}},
    {0x000A0068, "PK", 0, {}},
    {0x000A0078, "Carried", 0, {}},
    {0x000A00B2, "Next", 0, {}},
    {0x000A00B3, "Next", 0, {}},
    {0x000A00B4, "Next", 0, {}},
    {0x000C0013, "Play Again", 0, {}},
    // The statistics pages: titles, the event kinds, the goal-minute
    // formats (plain, stoppage time; the same for a black part), the card
    // icons by kind and the team values' labels.
    {0x000A0097, "Team Statistics", 0, {}},
    {0x000A0098, "Match Events", 0, {}},
    {0x000A0099, "Bookings", 0, {}},
    {0x000A00AD, "Goal Scorers", 0, {}},
    {0x000A0008, "Possession", 0, {}},
    {0x00690007, "Shot", 0, {}},
    {0x000A0069, "Save", 0, {}},
    {0x000A006A, "Chance", 0, {}},
    {0x000A0033, "Goal", 0, {}},
    {0x000A001F, "Penalty Goal", 0, {}},
    {0x000A0076, "Goal", 0, {}},
    {0x000B0009, "Header", 0, {}},
    {0x003B0001, "Booked", 0, {}},
    {0x003B0002, "Second Yellow", 0, {}},
    {0x003B0003, "Sent Off", 0, {}},
    {0x003B0004, "Corner", 0, {}},
    {0x003B0005, "Free Kick", 0, {}},
    {0x003B0006, "Long Spell", 0, {}},
    {0x003B0012, "Goal", 0, {}},
    {0x003B03E7, "Penalty", 0, {}},
    {0x000B0000, "Offside", 0, {}},
    {0x000B0001, "Foul", 0, {}},
    {0x003B000B, "%d'", 0, {}},
    {0x003B000C, "%d'+", 0, {}},
    {0x003B000D, "%d'", 0, {}},
    {0x003B000E, "%d'+", 0, {}},
    {0x003B0013, "Y", 0, {}},
    {0x003B0014, "YR", 0, {}},
    {0x003B0015, "R", 0, {}},
    {0x003B0030, "Shots", 0, {}},
    {0x003B0031, "On Target", 0, {}},
    {0x003B0032, "In the Box", 0, {}},
    {0x003B0033, "Set Pieces", 0, {}},
    {0x003B0034, "Restarts", 0, {}},
    {0x003B0035, "Fouls", 0, {}},
    {0x003B0036, "Offsides", 0, {}},
    {0x003B0037, "Yellow Cards", 0, {}},
    {0x003B0038, "Red Cards", 0, {}},
    {0x003B0039, "Possession", 0, {}},
    // The player detail: the statistics rows' labels, the pass partners' columns, the area maps' titles.
    {0x003B0040, "Goals", 0, {}},
    {0x003B0041, "Goals Counted", 0, {}},
    {0x003B0042, "Headed Shots", 0, {}},
    {0x003B0043, "Headed Goals", 0, {}},
    {0x003B0044, "Volleys", 0, {}},
    {0x003B0045, "Volley Goals", 0, {}},
    {0x003B0046, "Assists", 0, {}},
    {0x003B0047, "Shots", 0, {}},
    {0x003B0048, "Shots on Target", 0, {}},
    {0x003B0049, "Shots after a Run", 0, {}},
    {0x003B004A, "Shots in the Box", 0, {}},
    {0x003B004B, "Shots from a Cross", 0, {}},
    {0x003B004C, "Shots from a Pass", 0, {}},
    {0x003B004D, "Shots after a Dribble", 0, {}},
    {0x003B004E, "Passes", 0, {}},
    {0x003B004F, "Passes into the Box", 0, {}},
    {0x003B0050, "Passes Completed", 0, {}},
    {0x003B0051, "Fouls", 0, {}},
    {0x003B0052, "Fouls in Attack", 0, {}},
    {0x003B0053, "Fouls in Defence", 0, {}},
    {0x003B0054, "Offsides", 0, {}},
    {0x003B0055, "Yellow Cards", 0, {}},
    {0x003B0056, "Red Cards", 0, {}},
    {0x003B0057, "Set Pieces Taken", 0, {}},
    {0x003B0058, "Corners Taken", 0, {}},
    {0x003B0059, "Free Kicks Taken", 0, {}},
    {0x003B005A, "Penalties Taken", 0, {}},
    {0x003B005B, "Restarts", 0, {}},
    {0x003B005C, "Corners Won", 0, {}},
    {0x003B005D, "Throw-ins", 0, {}},
    {0x003B005E, "Carries", 0, {}},
    {0x003B005F, "Distance", 0, {}},
    {0x003B0060, "Saves", 0, {}},
    {0x003B0061, "Saves from Shots", 0, {}},
    {0x003B0062, "Shots Held", 0, {}},
    {0x003B0063, "Shots Parried", 0, {}},
    {0x003B0064, "Saves from Set Pieces", 0, {}},
    {0x003B0065, "Set Pieces Held", 0, {}},
    {0x003B0066, "Set Pieces Parried", 0, {}},
    {0x003B0067, "Goals Conceded", 0, {}},
    {0x003B0068, "Conceded from Shots", 0, {}},
    {0x003B0069, "Conceded from Set Pieces", 0, {}},
    {0x003B006A, "Crosses Claimed", 0, {}},
    {0x003B006B, "Balls Punched", 0, {}},
    {0x003B0070, "To", 0, {}},
    {0x003B0071, "From", 0, {}},
    {0x000A0036, "Where He Played", 0, {}},
    {0x000A0037, "Where He Had the Ball", 0, {}},
    {0x000A0038, "His Reach", 0, {}},
    // The controls help of the pause: page titles and headings, then the lines.
    {0x00380000, "Attacking", 0, {}},
    {0x00380001, "Defending", 0, {}},
    {0x00380002, "General", 0, {}},
    {0x00380003, "Goalkeeper", 0, {}},
    {0x00380004, "Set Pieces", 0, {}},
    {0x00380005, "Moving", 0, {}},
    {0x00380007, "Passing", 0, {}},
    {0x00380008, "Crossing", 0, {}},
    {0x00380009, "Shooting", 0, {}},
    {0x0038000A, "Chipping", 0, {}},
    {0x0038000B, "Dribbling", 0, {}},
    {0x0038000C, "Sprinting", 0, {}},
    {0x0038000D, "Tricks", 0, {}},
    {0x0038000E, "Shielding the Ball", 0, {}},
    {0x0038000F, "Stopping the Ball", 0, {}},
    {0x00380010, "Running Off the Ball", 0, {}},
    {0x00380011, "Team Instructions", 0, {}},
    {0x00380012, "Switching Player", 0, {}},
    {0x00380013, "Camera", 0, {}},
    {0x00380014, "Pressing", 0, {}},
    {0x00380015, "Tackling", 0, {}},
    {0x00380016, "Sliding Tackle", 0, {}},
    {0x00380017, "Second Defender", 0, {}},
    {0x00380018, "Switching Player", 0, {}},
    {0x00380019, "Offside Trap", 0, {}},
    {0x0038001A, "Goalkeeper Rushing Out", 0, {}},
    {0x0038001B, "Goalkeeper with the Ball", 0, {}},
    {0x0038001C, "Free Kicks", 0, {}},
    {0x0038001D, "Direct Free Kicks", 0, {}},
    {0x0038001E, "Corner Kicks", 0, {}},
    {0x0038001F, "Penalty Kicks", 0, {}},
    {0x00380020, "Goal Kicks", 0, {}},
    {0x00380021, "Kick-off", 0, {}},
    {0x00380022, "Menus", 0, {}},
    {0x00380023, "Pause", 0, {}},
    {0x00380024, "Replay", 0, {}},
    {0x00380025, "Body Feints", 0, {}},
    {0x00380026, "Tactics", 0, {}},
    {0x00380027, "Throw-ins", 0, {}},
    {0x00380028, "Short Corners", 0, {}},
    {0x00380029, "Penalty Saves", 0, {}},
    {0x0038002A, "One-Twos", 0, {}},
    {0x0038002B, "Quick Commands", 0, {}},
    {0x01060000, "Arrow keys: move the player.", 0, {}},
    {0x01060001, "Hold E while moving to run at full speed.", 0, {}},
    {0x01060002, "Let go of the arrows to stop and stand still.", 0, {}},
    {0x01060003, "Z with an arrow: a small step to the side.", 0, {}},
    {0x01060005, "X: a short pass along the ground to the player you face.", 0, {}},
    {0x01060006, "Hold X longer for a firmer pass.", 0, {}},
    {0x01060007, "W: a through pass into the space ahead of a team-mate.", 0, {}},
    {0x01060008, "Hold W longer to play the ball further.", 0, {}},
    {0x01060009, "A near the line: a cross into the box.", 0, {}},
    {0x0106000A, "Press A twice: a low cross.", 0, {}},
    {0x0106000B, "Press A three times: a cross along the ground.", 0, {}},
    {0x0106000C, "D: a shot at goal; hold it longer for power.", 0, {}},
    {0x0106000D, "Aim the shot with the arrows as you press D.", 0, {}},
    {0x0106000E, "Press D again before the player shoots to cancel the shot.", 0, {}},
    {0x0106000F, "Q and D: a chip over the goalkeeper.", 0, {}},
    {0x01060010, "Tap D lightly for a soft chip.", 0, {}},
    {0x01060011, "Chip early, when the goalkeeper comes out.", 0, {}},
    {0x01060012, "Move with the arrows to keep the ball close.", 0, {}},
    {0x01060013, "C while dribbling: a sharp change of direction.", 0, {}},
    {0x01060014, "E while dribbling: push the ball ahead and chase it.", 0, {}},
    {0x01060015, "Hold E to sprint; the player tires as he runs.", 0, {}},
    {0x01060016, "A tired player runs and shoots less well.", 0, {}},
    {0x01060017, "Z twice: step over the ball.", 0, {}},
    {0x01060018, "C twice: drag the ball back.", 0, {}},
    {0x01060019, "Z and an arrow: roll the ball aside.", 0, {}},
    {0x0106001A, "Q twice: a flick over the defender.", 0, {}},
    {0x0106001B, "C and an arrow: a back-heel.", 0, {}},
    {0x0106001C, "Stand still and hold C to shield the ball.", 0, {}},
    {0x0106001D, "Turn with the arrows while you shield.", 0, {}},
    {0x0106001E, "Let go of the arrows as the ball arrives to stop it dead.", 0, {}},
    {0x0106001F, "Hold C as the ball arrives to let it run past you.", 0, {}},
    {0x01060020, "F1 and X: call a team-mate to run forward.", 0, {}},
    {0x01060021, "F1 and W: call the runner into the box.", 0, {}},
    {0x01060022, "F1 and D: send everybody forward.", 0, {}},
    {0x01060023, "F1 and an arrow: change the team's line.", 0, {}},
    {0x01060024, "F1 up: attack.", 0, {}},
    {0x01060025, "F1 down: defend.", 0, {}},
    {0x01060026, "F1 left or right: hold the middle.", 0, {}},
    {0x01060027, "Without the ball, Q switches to the player nearest the ball.", 0, {}},
    {0x01060028, "The camera follows the ball.", 0, {}},
    {0x01060029, "Change the camera in the pause menu's camera options.", 0, {}},
    {0x0106002A, "Hold W to press the player on the ball.", 0, {}},
    {0x0106002B, "Let go of W to keep your position.", 0, {}},
    {0x0106002C, "X near the ball: a standing tackle.", 0, {}},
    {0x0106002D, "D: a sliding tackle. From behind it is a foul.", 0, {}},
    {0x0106002E, "Hold A: a second defender closes in.", 0, {}},
    {0x0106002F, "Q: switch to the defender nearest the ball.", 0, {}},
    {0x01060030, "Press W twice: the back line steps up.", 0, {}},
    {0x01060032, "A mistimed trap leaves the forward free.", 0, {}},
    {0x01060033, "Space: pause the match.", 0, {}},
    {0x01060034, "The pause menu changes the team, the camera and the settings.", 0, {}},
    {0x01060035, "F1 and an arrow give team instructions.", 0, {}},
    {0x01060036, "The controls of set pieces are on their own page.", 0, {}},
    {0x01060037, "Hold A without the ball: the goalkeeper rushes out.", 0, {}},
    {0x01060038, "Let go of A to send him back to goal.", 0, {}},
    {0x01060039, "X: the goalkeeper throws the ball.", 0, {}},
    {0x0106003A, "D: the goalkeeper kicks it out of his hands.", 0, {}},
    {0x0106003B, "X: a short pass from the free kick.", 0, {}},
    {0x0106003C, "A: a cross into the box.", 0, {}},
    {0x0106003E, "W: a through pass.", 0, {}},
    {0x0106003F, "Aim with the arrows before you kick.", 0, {}},
    {0x01060040, "Q: change the taker.", 0, {}},
    {0x01060041, "D: shoot; hold it longer for power.", 0, {}},
    {0x01060042, "Arrows while the taker runs up: bend the shot.", 0, {}},
    {0x01060043, "Z: a second taker steps up.", 0, {}},
    {0x01060044, "A: a high cross.", 0, {}},
    {0x01060045, "A twice: a low cross.", 0, {}},
    {0x01060046, "A three times: along the ground.", 0, {}},
    {0x01060047, "Hold A longer for a longer cross.", 0, {}},
    {0x01060048, "Arrows while kicking: bend the ball.", 0, {}},
    {0x01060049, "Aim with the arrows.", 0, {}},
    {0x0106004A, "D: kick; hold it longer for power.", 0, {}},
    {0x0106004B, "Too much power sends the ball over the bar.", 0, {}},
    {0x0106004C, "Q and D: a chip down the middle.", 0, {}},
    {0x0106004D, "Wait for the referee's whistle.", 0, {}},
    {0x0106004E, "X: a short goal kick.", 0, {}},
    {0x0106004F, "A: a long goal kick.", 0, {}},
    {0x01060050, "Aim with the arrows before you kick.", 0, {}},
    {0x01060051, "X: the kick-off pass.", 0, {}},
    {0x01060052, "Hold X longer to pass further.", 0, {}},
    {0x01060053, "Space: pause; Space again resumes play.", 0, {}},
    {0x01060054, "In a replay, the arrows run the ball back and on; X plays and stops it.", 0, {}},
    {0x01060055, "Z and C together: a body feint to send the defender the wrong way.", 0, {}},
    {0x01060056, "Tactics chosen in the team set-up can be switched on in play.", 0, {}},
    {0x01060057, "Up to three tactics can be kept ready.", 0, {}},
    {0x01060058, "X: throw to the nearest team-mate.", 0, {}},
    {0x01060059, "A: a long throw.", 0, {}},
    {0x0106005A, "Aim with the arrows before you throw.", 0, {}},
    {0x0106005B, "Aim with the arrows, then kick.", 0, {}},
    {0x0106005C, "X: a short pass to the nearest team-mate.", 0, {}},
    {0x0106005D, "Move the receiver with the arrows first.", 0, {}},
    {0x0106005E, "Arrows as the taker kicks: the goalkeeper dives that way.", 0, {}},
    {0x0106005F, "Let go of A to send him back.", 0, {}},
    {0x01060060, "Q and W: a lofted through pass over the defence.", 0, {}},
    {0x01060061, "Arrow keys or the stick: move the player.", 0, {}},
    {0x01060062, "Hold the shoulder button to sprint.", 0, {}},
    {0x01060063, "A tired player slows down.", 0, {}},
    {0x01060064, "Stick twice: step over the ball.", 0, {}},
    {0x01060065, "Stick back: drag the ball back.", 0, {}},
    {0x01060066, "Stick to the side: roll the ball aside.", 0, {}},
    {0x01060067, "Select and X: call a team-mate to run forward.", 0, {}},
    {0x01060068, "Select and an arrow: change the team's line.", 0, {}},
    {0x01060069, "The camera follows the ball.", 0, {}},
    {0x0106006A, "Change the camera in the pause menu.", 0, {}},
    {0x0106006D, "Press X again as the pass arrives for a first-time pass.", 0, {}},
    {0x0106006E, "C and X: the pass goes to the player's feet, not into space.", 0, {}},
    {0x0106006F, "Aim the pass with the arrows as you press.", 0, {}},
    {0x01060071, "Pass with X, then hold X to run on for the return.", 0, {}},
    {0x01060072, "Press W while running to ask for the ball back in space.", 0, {}},
    {0x01060074, "Let go of X to stop the run.", 0, {}},
    {0x01060078, "A defender behind you cannot reach the ball while you shield it.", 0, {}},
    {0x01060079, "Z and C and X: the first quick command.", 0, {}},
    {0x0106007A, "Z and C and W: the second quick command.", 0, {}},
    {0x0106007B, "Z and C and D: the third quick command.", 0, {}},
    {0x0106007F, "Tap an arrow twice to turn sharply with the ball.", 0, {}},
    {0x01060081, "Q with an arrow: a slow, careful touch.", 0, {}},
    {0x01060083, "The player who passed keeps running until the return comes.", 0, {}},

    // The in-match pause menu's items.
    {0x000C0001, "PAUSE", 0, {}},
    {0x000C0004, "Team Set-up", 0, {}},
    {0x000C0007, "Save Set-up", 0, {}},
    {0x000C000C, "Reserves", 0, {}},
    {0x000C000D, "Resume", 0, {}},
    {0x000C000F, "Quit Match", 0x0018, {}},
    {0x000C0014, "Game Speed", 0, {}},
    {0x000C0016, "ON", 0, {}},
    {0x000C0017, "OFF", 0, {}},
    {0x000C0018, "Quit", 0, {}},
    // The game speed picker's two values.
    {0x000C001F, "Normal", 0, {}},
    {0x000C0020, "Fast", 0, {}},
    {0x000C0019, "Controller", 0, {}},
    {0x000C001A, "Game Settings", 0, {}},
    {0x000C001B, "Sound Settings", 0, {}},
    {0x000C001C, "Set-piece Takers", 0, {}},
    {0x000C001D, "Replay", 0, {}},
    {0x000C0021, "Camera Options", 0, {}},
    {0x000C0029, "Penalty Takers", 0, {}},
    {0x000C0053, "Controls", 0, {}},
    {0x000C0054, "Statistics", 0, {}},
    // The pause menu of the training and challenge modes.
    {0x000D0004, "Resume", 0, {}},
    {0x000D0005, "Drills", 0, {}},
    // The drill picker's five drills.
    {0x000D0006, "Free Practice", 0, {}},
    {0x000D0007, "Attacking Play", 0, {}},
    {0x000D0008, "Defending Play", 0, {}},
    {0x000D0009, "Corner from the Left", 0, {}},
    {0x000D000A, "Corner from the Right", 0, {}},
    {0x000D000B, "Restart Drill", 0, {}},
    {0x000D0012, "Quit Training", 0, {}},
    {0x000D0013, "Quit Challenge", 0, {}},
    {0x000D0014, "Playback", 0, {}},
    {0x000D0025, "Practice Options", 0, {}},
    {0x000D003E, "Record", 0, {}},
    {0x000D0052, "Retry", 0, {}},
    // Mode five's practice options: the rows' labels and their values.
    {0x000D0060, "Level", 0, {}},
    {0x000D0061, "Offside", 0, {}},
    {0x000D0062, "Fouls", 0, {}},
    {0x000D0063, "Practise", 0, {}},
    {0x000D0064, "Time Limit", 0, {}},
    {0x000D0065, "Kicking Foot", 0, {}},
    {0x000D0047, "Beginner", 0, {}},
    {0x000D0048, "Easy", 0, {}},
    {0x000D0049, "Normal", 0, {}},
    {0x000D004A, "Hard", 0, {}},
    {0x000D004B, "Professional", 0, {}},
    {0x000D004C, "Beginner", 0, {}},
    {0x000D004D, "Easy", 0, {}},
    {0x000D004E, "Normal", 0, {}},
    {0x000D004F, "Hard", 0, {}},
    {0x000D0050, "Professional", 0, {}},
    {0x000D0051, "Top Player", 0, {}},
    {0x000D0041, "Attacking", 0, {}},
    {0x000D0042, "Defending", 0, {}},
    {0x000D001B, "Right", 0, {}},
    {0x000D001C, "Left", 0, {}},
    {0x000D0055, " s", 0, {}},
    {0x000D0054, "Quit Shoot-out", 0, {}},
    // The camera options: the value "auto" and the joiner of a camera kind's two words.
    {0x000E0017, "Auto", 0, {}},
    {0x000E0018, " / ", 0, {}},
    // Display options and the radar's modes.
    {0x000F0000, "Display Options", 0, {}},
    {0x000F0003, "Radar: Full", 0, {}},
    {0x000F0004, "Radar: Small", 0, {}},
    {0x000F000F, "Radar: Off", 0, {}},
    // The match overlay's player labels and the online pause.
    {0x00670000, "%d", 0, {}},
    {0x00670004, "Bench", 0, {}},
    {0x00670009, "GK", 0, {}},
    {0x0067000B, "FP", 0, {}},
    {0x00670013, "%s %s", 0, {}},
    {0x00670029, "The other player is away.", 0, {}},
    {0x01F90003, "Continue", 0, {}},
    {0x01F90004, "Yes", 0, {}},
    {0x01F90005, "No", 0, {}},
    {0x01F90006, "Pauses left: %d", 0, {}},
    {0x01FA0002, "Waiting for the other player...", 0, {}},
    {0x01FA0003, "Pause the match?", 0, {}},
    // Player data rows: the grade label and the on state of an on/off row.
    {0x00250032, "Grade", 0, {}},
    {0x00250036, "ON", 0, {}},
    // In-match pause: who paused, by port (the second pair for a multi-tap's first socket).
    {0x00640071, "Paused by Player 1", 0x0079, {}},
    {0x00640072, "Paused by Player 2", 0x007A, {}},
    {0x00640073, "Paused by Player 1-A", 0x007B, {}},
    {0x00640077, "Paused by Player 2-A", 0x007C, {}},
    {0x00640079, "1P Pause", 0, {}},
    {0x0064007A, "2P Pause", 0, {}},
    {0x0064007B, "1P-A Pause", 0, {}},
    {0x0064007C, "2P-A Pause", 0, {}},
    // Player data rows: position, and side by kind.
    {0x00650030, "Position", 0x0031, {}},
    {0x00650031, "Pos.", 0, {}},
    {0x00650039, "Side", 0, {}},
    {0x0065003D, "Team", 0, {}},
    // Team selection grid: the region names of the two groups.
    {0x0066007D, "Europe", 0, {}},
    {0x0066007E, "South America", 0x0082, {}},
    {0x0066007F, "North and Central America", 0x0083, {}},
    {0x00660080, "Africa", 0, {}},
    {0x00660081, "Asia and Oceania", 0x0084, {}},
    {0x00660082, "S. America", 0, {}},
    {0x00660083, "N./C. America", 0, {}},
    {0x00660084, "Asia/Oceania", 0, {}},
    // The now-loading screen's label, on the common list's pack.
    {0x00660001, "Now Loading", 0, {"Chargement", "Wird geladen", "Caricamento", "Cargando"}},
    {0x00660095, "Classic Teams", 0, {}},
    {0x00660096, "All-Star Teams", 0, {}},
    // Button guide: the standard labels a guide entry never shows.
    {0x006C0023, "Select", 0, {}},
    {0x006C0028, "Cancel", 0, {}},
    {0x006C0029, "Back", 0, {}},
    // Button guide: the menu screens' other entries.
    {0x006C0025, "Next", 0, {}},
    {0x006C0030, "Help", 0, {}},
    {0x006C003A, "Settings", 0, {}},
    {0x006C004B, "Details", 0, {}},
    {0x006C0078, "Continue", 0, {}},
    // Choices and switches shared by the menus.
    {0x006C0002, "COM", 0, {}},
    {0x006C0003, "Player ", 0, {}},
    {0x006C0004, "Player %d", 0, {}},
    {0x006C0006, "Yes", 0, {}},
    {0x006C0007, "No", 0, {}},
    {0x006C000A, "ON", 0, {}},
    {0x006C000B, "OFF", 0, {}},
    {0x006C000E, "Reverse", 0, {}},
    {0x006C000F, "Normal", 0, {}},
    {0x006C0016, "Beginner", 0, {}},
    {0x006C0018, "Level", 0, {}},
    {0x006C001D, "-", 0, {}},
    {0x006C0038, "Standard", 0, {}},
    {0x006C003F, "Please wait.", 0, {}},
    {0x006C005A, "Quit Match", 0, {}},
    {0x006C0067, "%d", 0, {}},
    // The competition name when the mode has none of its own.
    {0x006C006B, "Exhibition Match", 0, {}},
    // The label of leaving a screen: the keyboard's exit button and the guides' back entries.
    {0x006C006D, "Exit", 0, {}},
    // The keyboard's back button while there is text to take back.
    {0x006C0041, "Delete", 0, {}},
    // Team selection grid captions of the two blocks.
    {0x006C006E, "National Teams", 0, {}},
    {0x006C006F, "Club Teams", 0, {}},
    // Side rows: home and away, or the pad when the variant flag is set.
    {0x006C0070, "1P", 0, {}},
    {0x006C0071, "Home", 0, {}},
    {0x006C0072, "Away", 0, {}},
    {0x006C0073, "2P", 0, {}},
    // The rating chart's axes.
    {0x006C0090, "Passing", 0, {}},
    {0x006C0091, "Shooting", 0, {}},
    {0x006C0092, "Dribbling", 0, {}},
    {0x006C0093, "Defence", 0, {}},
    {0x006C0094, "Pace", 0, {}},
    // A window's one guide entry.
    {0x006C0076, "Close", 0, {}},
    // Software keyboard: the ten phrases of the phrase page.
    {0x0206000D, "Nice to meet you!", 0, {}},
    {0x0206000E, "Good game!", 0, {}},
    {0x0206000F, "Thank you!", 0, {}},
    {0x02060019, "Good luck!", 0, {}},
    {0x0206001E, "See you again!", 0, {}},
    {0x0206002F, "Sorry!", 0, {}},
    {0x0206003C, "Well played!", 0, {}},
    {0x0206003D, "One more match?", 0, {}},
    {0x0206003E, "What a goal!", 0, {}},
    {0x0206003F, "Bye!", 0, {}},
    // Software keyboard: page tabs, buttons, guide entries and its own labels.
    {0x01F60000, "Enter Text", 0, {}},
    {0x01F60001, "Pages", 0, {}},
    {0x01F60002, "Keys", 0, {}},
    {0x01F60003, "#+=", 0, {}},
    {0x01F60004, "Phrases", 0x0005, {}},
    {0x01F60005, "Phr.", 0, {}},
    {0x01F60006, "OK", 0, {}},
    {0x01F60007, "Space", 0, {}},
    {0x01F60008, "Use a keyboard to type at once.", 0, {}},
    {0x01F60010, "Previous Phrases", 0, {}},
    {0x01F60011, "More Phrases", 0, {}},
    {0x01F60012, "Next Page", 0x0013, {}},
    {0x01F60013, "Page", 0, {}},
    {0x01F60025, "Next Page", 0, {}},
    {0x01F60026, "Previous Page", 0, {}},
    {0x01F6002B, "Show Keys", 0, {}},
    {0x01F6002E, "ABC", 0, {}},
    {0x01F6002F, "àbc", 0, {}},
    {0x01F60030, "ÀBC", 0, {}},
    {0x01F60032, "Default", 0, {}},
};
// Taken from the table, so adding or removing a text needs no change here.
const int uiTextRowCount = static_cast<int>(sizeof uiTextRows / sizeof uiTextRows[0]);

// The always-loaded groups sit on language data rows 1 and 2, the match's
// on row 3, the overlay's (group 0xB) on row 11, which the overlay loads
// itself, the software keyboard's on row 25.
const UiTextGroupRow uiTextGroups[] = {
    {0x000A, 1}, {0x000F, 1}, {0x0025, 1}, {0x0065, 1}, {0x006B, 1}, {0x006C, 1},
    {0x0064, 2}, {0x0066, 2}, {0x0206, 25}, {0x01F6, 25},
    // The match's own texts: the overlay and ball names, pause menus (row 12,
    // which the pause resources load), camera.
    {0x00C8, 19}, {0x00C9, 19}, {0x012C, 19}, {0x0387, 19},
    {0x000B, 11}, {0x003B, 11}, {0x0069, 11}, {0x000C, 12}, {0x000D, 12}, {0x0038, 12}, {0x0106, 12}, {0x000E, 3}, {0x0067, 3}, {0x01F9, 3}, {0x01FA, 3},
};
// The order of the table matters within one data row: uiTextPack writes the groups of a row in the
// order they are listed, so row 11 gets 0x0B, 0x3B and 0x69. The numbers of the data rows
// themselves need no order. A group listed under two rows would be written to both packs.
const int uiTextGroupCount = static_cast<int>(sizeof uiTextGroups / sizeof uiTextGroups[0]);

// Chooses the wording of a row for a language. 1 to 4 take the translation if there is one; a
// missing translation and any other number, 0 and 5 included, take the English. For id 0x00660001,
// language 2 gives "Wird geladen" and language 5 "Now Loading". The pointer leads to a string
// literal of the table, so nobody frees it.
const char* uiTextWording(const UiTextRow& row, int lang) {
    // The range is tested before the array is touched, so language 0 does not read other[-1]. The
    // fallback looks for a null pointer, not for an empty text: a translation given as "" would be
    // used as it is.
    return lang >= 1 && lang <= 4 && row.other[lang - 1] ? row.other[lang - 1] : row.english;
}

namespace {
// Overwrites two bytes in place, low byte first, so 0x1234 becomes 34 12. It does not grow the
// buffer: the caller must have sized it to reach at + 1. Bits of v above the low sixteen are
// dropped.
void put16(PackBytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
// Two halves, the low one first, give the little-endian order whatever the machine: 0x00660001 is
// stored as 01 00 66 00. The four bytes must exist already.
void put32(PackBytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// One group file: count, group number, 12-byte entries in item order, then
// the NUL-terminated texts.
PackBytes groupFile(uint16_t group, int lang) {
    // Pointers into the constant table and not copies; they remain good while the list is filtered
    // and sorted.
    std::vector<const UiTextRow*> rows;
    // Collects the rows whose upper id half is this group. If none match, the result is a bare
    // 8-byte header with a count of 0.
    for (const UiTextRow& r : uiTextRows)
        if (r.id >> 16 == group) rows.push_back(&r);
    // The upper halves are equal within a group, so comparing whole ids orders by item. The table
    // itself is not sorted: 0x000C0020 stands before 0x000C0019. Two rows with the same id would
    // both be written, in no settled order.
    std::sort(rows.begin(), rows.end(), [](const UiTextRow* a, const UiTextRow* b) { return a->id < b->id; });
    // Header and entry table are laid out first and zero-filled, so the texts can be appended
    // behind them while the entries are patched in by position. Bytes 6 and 7 of the header and
    // bytes 4 to 7 of an entry are not written below and stay 0.
    PackBytes g(8 + 12 * rows.size(), 0);
    // The count is the number of rows found, so a reader knows where the entry table ends: at 8 +
    // 12 * count.
    put32(g, 0, static_cast<uint32_t>(rows.size()));
    // The group number fills two bytes. It is stored once here, which is why the entries carry
    // just the item half of their ids.
    put16(g, 4, group);
    for (size_t i = 0; i < rows.size(); i++) {
        // Start of entry i, counted from the start of the file: entry 0 is at 8, entry 2 at 32.
        const size_t e = 8 + 12 * i;
        // The item number, without the group in the upper half. The entries rise by this number
        // after the sort above.
        put16(g, e, rows[i]->id & 0xFFFF);
        // The item of the shorter wording, or 0. Both items belong to the same group, so sixteen
        // bits are enough to name it.
        put16(g, e + 2, rows[i]->alt);
        // The text is about to be appended, so the present size is its offset from the start of
        // this file. This has to come before the insert below. Group 0x69 has one row, "Shot": its
        // offset is 20, right after the header and one entry, and the finished file has 25 bytes.
        put32(g, e + 8, static_cast<uint32_t>(g.size()));
        // A missing translation is filled with the English here, so an entry has a text in every
        // language and the files of one group differ in wording but not in their items.
        const char* text = uiTextWording(*rows[i], lang);
        // The extra 1 copies the terminating zero along with the text. An empty text, as at
        // 0x00C8000F, is therefore one zero byte and still has an offset of its own. The insert
        // may move the buffer, so the code above addresses it by index and keeps no pointers into
        // it.
        g.insert(g.end(), text, text + std::char_traits<char>::length(text) + 1);
    }
    // Texts follow each other without padding, so the length need not be a multiple of four.
    return g;
}
}  // namespace

// Builds the pack of one language data row: a count, the offset of the offset table, the table,
// then one block per group. The groups come from uiTextGroups, their contents from groupFile. The
// same langRow gives the same groups in the same order for any lang, so a group's place in the
// pack does not depend on the language.
PackBytes uiTextPack(int langRow, int lang) {
    std::vector<uint16_t> groups;
    // Keeps the order of the table, which becomes the order of the blocks: row 2 gives 0x64 and
    // then 0x66. A row that no group names gives an 8-byte pack with a count of 0.
    for (const UiTextGroupRow& g : uiTextGroups)
        if (g.langRow == langRow) groups.push_back(g.group);
    // Two 32-bit words and one offset per group, reserved before any block is appended. With the
    // three groups of row 11 this is 20 bytes, so the first block starts at 20.
    PackBytes pack(8 + 4 * groups.size(), 0);
    put32(pack, 0, static_cast<uint32_t>(groups.size()));
    // Where the offset table begins: right behind these two words. It must change along with the
    // header size used above and in the loop below.
    put32(pack, 4, 8);
    for (size_t i = 0; i < groups.size(); i++) {
        // The offset counts from the start of the pack and is the size before the block goes in.
        // Writing it after the insert would point to the block's end.
        put32(pack, 8 + 4 * i, static_cast<uint32_t>(pack.size()));
        // Each group is passed through packBlock by itself, so the blocks stand alone and one can
        // be taken out through its offset without the others. The offsets inside a group file
        // count from that file's own start and do not shift with its place in the pack.
        const PackBytes block = packBlock(groupFile(groups[i], lang), 1);
        // The block is added at the length packBlock returned, with no padding put in here; the
        // next offset comes from the new size of the pack.
        pack.insert(pack.end(), block.begin(), block.end());
    }
    return pack;
}

// Joins files into one byte string that uiBundleRead takes apart: a count, then for each file its
// id (4 bytes), language (1 byte), size (4 bytes) and contents. The two functions have to be
// changed together. An empty list gives four zero bytes, which read back as an empty list.
PackBytes uiBundleWrite(const std::vector<UiFile>& files) {
    PackBytes out;
    // Appends a number to out. Unlike put32 above, it makes its own room and needs no reserved
    // space.
    auto u32 = [&out](uint32_t v) {
        // Writes the low byte first by shifting, so the result does not depend on the byte order
        // of the machine.
        for (int i = 0; i < 4; i++) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // The reader loops by this count, so it has to come first and match the number of records
    // below.
    u32(static_cast<uint32_t>(files.size()));
    // Files are written in the order given and come back in that order; ids are neither sorted nor
    // checked for duplicates.
    for (const UiFile& f : files) {
        u32(f.fileId);
        // One byte, so the fields after it are not aligned: the size of the first file begins at
        // offset 9. The reader goes byte by byte for that reason.
        out.push_back(static_cast<uint8_t>(f.lang));
        // The size goes before the contents so that the reader can test it against what is left
        // before it copies. It is stored in 32 bits.
        u32(static_cast<uint32_t>(f.bytes.size()));
        // Contents are copied unchanged. An empty file adds nothing here and is held by its 9-byte
        // record head alone.
        out.insert(out.end(), f.bytes.begin(), f.bytes.end());
    }
    // One file of 3 bytes makes 4 + 9 + 3 = 16 bytes.
    return out;
}

// Reads what uiBundleWrite made. Files are appended to the list, which is not cleared, and those
// read before a fault stay in it, so a caller should discard the list when the result is false. It
// returns true just when the records fill the input exactly.
bool uiBundleRead(const PackBytes& b, std::vector<UiFile>& files) {
    // The read position, shared with the lambda by reference. It never passes b.size(), and the
    // subtractions below rely on that.
    size_t at = 0;
    auto u32 = [&b, &at](uint32_t& v) {
        // Compares what is left instead of computing at + 4. As at does not exceed the size, the
        // unsigned difference cannot wrap round.
        if (b.size() - at < 4) return false;
        // The bytes are widened to 32 bits before the shift; as a plain int, a top byte of 0x80 or
        // more shifted by 24 would run into the sign bit.
        v = uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
        // The position moves on success alone, so a failed read leaves it where it was.
        at += 4;
        return true;
    };
    uint32_t count;
    // Fewer than four bytes, an empty input included, cannot hold a count and fail here. After
    // this line count has a value.
    if (!u32(count)) return false;
    // No memory is set aside from count, so a count that is too large simply runs into a failed
    // read in the round where the input ends.
    for (uint32_t i = 0; i < count; i++) {
        // A new record per round, with its fields zeroed until they are read.
        UiFile f{};
        uint32_t size;
        // The second test makes sure that there is a byte for the language, which is read next
        // without a check of its own. The id is read first, so the position tested is already the
        // one after it.
        if (!u32(f.fileId) || at >= b.size()) return false;
        // Undoes the cast to an unsigned byte in uiBundleWrite, so the letter comes back as it
        // went in.
        f.lang = static_cast<char>(b[at++]);
        // The right-hand test runs after u32 has moved the position, so it compares size with the
        // bytes behind the size field. Comparing with what is left also avoids a sum at + size. A
        // size of 0 passes, even at the very end of the input.
        if (!u32(size) || size > b.size() - at) return false;
        // Copies the contents, so the record owns its bytes and b may be freed after the call.
        f.bytes.assign(b.begin() + at, b.begin() + at + size);
        // Steps to the next record's id, or to the end of the input after the last one.
        at += size;
        // The record is moved, which saves a second copy of the contents; f is not used after this
        // in the round.
        files.push_back(std::move(f));
    }
    // Bytes left over after the last record make the result false, though the files are in the
    // list by then. In the 16-byte example the position goes 4, 8, 9, 13, 16 and meets the size.
    return at == b.size();
}
