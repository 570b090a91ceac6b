// The text packs of every language: one row per text the screens name, the
// groups placed on the language data rows that load them.
#include <algorithm>
#include <map>

#include "uigen.h"
#include "ui/menufileid.h"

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
    // The match settings: header, title by kind, labels, values, help lines
    // and the stadium preview's lines.
    {0x0002008D, "SETTINGS", 0, {}},
    {0x000200E3, "Match Settings: OK", 0, {}},
    {0x000200BC, "Set-up Match Settings: OK", 0, {}},
    {0x000200DF, "Quick Loading", 0, {}},
    {0x00020011, "Difficulty", 0, {}},
    {0x000200AB, "Extra Time", 0, {}},
    {0x000200AD, "Penalty Shoot-out", 0, {}},
    {0x00020019, "Substitutions", 0, {}},
    {0x00020017, "Injuries", 0, {}},
    {0x00020056, "Referee", 0, {}},
    {0x0002000A, "Match Time", 0, {}},
    {0x00020057, "Time of Day", 0, {}},
    {0x00020054, "Season", 0, {}},
    {0x00020007, "Weather", 0, {}},
    {0x00020022, "Stadium", 0, {}},
    {0x00020021, "Replays", 0, {}},
    {0x012C0030, "Ball", 0, {}},
    {0x012C0031, "Classic Rules", 0, {}},
    {0x000200A9, "Home Condition", 0, {}},
    {0x000200AA, "Away Condition", 0, {}},
    {0x0002002D, "Player Switching", 0, {}},
    {0x000200B0, "Home Support", 0, {}},
    {0x000200B1, "Away Support", 0, {}},
    {0x000200B4, "Random", 0, {}},
    {0x012C0024, "Beginner", 0, {}},
    {0x012C0025, "Amateur", 0, {}},
    {0x012C0026, "Regular", 0, {}},
    {0x012C0027, "Professional", 0, {}},
    {0x012C0028, "Top Class", 0, {}},
    {0x012C004A, "Beginner", 0, {}},
    {0x012C004B, "Amateur", 0, {}},
    {0x012C004C, "Regular", 0, {}},
    {0x012C004D, "Professional", 0, {}},
    {0x012C004E, "Top Class", 0, {}},
    {0x012C004F, "Legend", 0, {}},
    {0x012C0066, "Beginner (set)", 0, {}},
    {0x012C0067, "Amateur (set)", 0, {}},
    {0x012C0068, "Regular (set)", 0, {}},
    {0x012C0069, "Professional (set)", 0, {}},
    {0x012C006A, "Top Class (set)", 0, {}},
    {0x012C006B, "Beginner (set)", 0, {}},
    {0x012C006C, "Amateur (set)", 0, {}},
    {0x012C006D, "Regular (set)", 0, {}},
    {0x012C006E, "Professional (set)", 0, {}},
    {0x012C006F, "Top Class (set)", 0, {}},
    {0x012C0070, "Legend (set)", 0, {}},
    {0x000200AF, "Golden Goal", 0, {}},
    {0x000200AE, "Silver Goal", 0, {}},
    {0x000200DC, "None", 0, {}},
    {0x000200DD, "1", 0, {}},
    {0x000200DE, "2", 0, {}},
    {0x0002004A, "3", 0, {}},
    {0x0002004B, "4", 0, {}},
    {0x0002004C, "5", 0, {}},
    {0x0002004D, "6", 0, {}},
    {0x0002004E, "7", 0, {}},
    {0x0002000B, "5 Minutes", 0, {}},
    {0x0002000C, "10 Minutes", 0, {}},
    {0x0002000D, "15 Minutes", 0, {}},
    {0x0002000E, "20 Minutes", 0, {}},
    {0x0002000F, "30 Minutes", 0, {}},
    {0x00020010, "45 Minutes", 0, {}},
    {0x00020000, "Day", 0, {}},
    {0x00020001, "Night", 0, {}},
    {0x00020003, "Summer", 0, {}},
    {0x00020004, "Winter", 0, {}},
    {0x00020008, "Fine", 0, {}},
    {0x00020009, "Rain", 0, {}},
    {0x000200E1, "Snow", 0, {}},
    {0x000200E9, "Match Ball", 0, {}},
    {0x000200E8, "Standard Ball", 0, {}},
    {0x000200EA, "Classic Ball", 0, {}},
    {0x000200EB, "Retro Ball", 0, {}},
    {0x000200EC, "Gold Ball", 0, {}},
    {0x000200ED, "Winter Ball", 0, {}},
    {0x000200C5, "Special Ball", 0, {}},
    {0x000200C6, "Street Ball", 0, {}},
    {0x00020087, "By Chance", 0, {}},
    {0x00020088, "Worst", 0, {}},
    {0x00020089, "Poor", 0, {}},
    {0x0002008A, "Normal", 0, {}},
    {0x0002008B, "Good", 0, {}},
    {0x0002008C, "Best", 0, {}},
    {0x00020086, "Automatic", 0, {}},
    {0x0002002C, "Assisted", 0, {}},
    {0x012C003A, "None", 0, {}},
    {0x012C0033, "Small", 0, {}},
    {0x012C0034, "Medium", 0, {}},
    {0x012C0035, "Large", 0, {}},
    {0x012C0050, "Opened", 0, {}},
    {0x012C0052, "Capacity", 0, {}},
    {0x00660090, "Africa", 0, {}},
    {0x00660091, "Asia", 0, {}},
    {0x00660092, "Oceania", 0, {}},
    {0x00660093, "Special", 0, {}},
    {0x00C80026, "Confirm: play the match with these settings.", 0, {}},
    {0x00CA0091, "Shorter loading between the match's scenes.", 0, {}},
    {0x00CA0077, "How well the computer plays.", 0, {}},
    {0x00CA005F, "A drawn match ends as a draw.", 0, {}},
    {0x00CA0082, "A drawn match goes to extra time.", 0, {}},
    {0x00CA005E, "The first goal in extra time wins the match.", 0, {}},
    {0x00CA005D, "The side ahead after an extra-time half wins.", 0, {}},
    {0x00CA0028, "A match still drawn is settled by penalties.", 0, {}},
    {0x00CA0008, "How many substitutions each side may make.", 0, {}},
    {0x00CA0023, "Players can be injured during the match.", 0, {}},
    {0x00CA0029, "The referee of the match.", 0, {}},
    {0x00CA0021, "The length of the match.", 0, {}},
    {0x00CA002B, "Kick off in the afternoon or the evening.", 0, {}},
    {0x00CA002C, "Play in summer or in winter.", 0, {}},
    {0x00CA0070, "The weather of the match. Snow falls only in winter.", 0, {}},
    {0x00CA0071, "Chosen at random at the kick-off.", 0, {}},
    {0x00CA002E, "Left/Right: stadium. Shoulders: region. Button 3: home grounds.", 0, {}},
    {0x00CA0009, "Show replays of the match's highlights.", 0, {}},
    {0x00CA0075, "The ball of the match.", 0, {}},
    {0x00CA003F, "Play by the classic rules.", 0, {}},
    {0x00CA0051, "The home players' form is left to chance.", 0, {}},
    {0x00CA0052, "The home players are in their worst form.", 0, {}},
    {0x00CA0053, "The home players are in poor form.", 0, {}},
    {0x00CA0054, "The home players are in normal form.", 0, {}},
    {0x00CA0055, "The home players are in good form.", 0, {}},
    {0x00CA0056, "The home players are in their best form.", 0, {}},
    {0x00CA0057, "The away players' form is left to chance.", 0, {}},
    {0x00CA0058, "The away players are in their worst form.", 0, {}},
    {0x00CA0059, "The away players are in poor form.", 0, {}},
    {0x00CA005A, "The away players are in normal form.", 0, {}},
    {0x00CA005B, "The away players are in good form.", 0, {}},
    {0x00CA005C, "The away players are in their best form.", 0, {}},
    {0x00CA0010, "The player nearest the ball is taken automatically.", 0, {}},
    {0x00CA0011, "The switch is helped towards the ball.", 0, {}},
    {0x00CA0013, "You switch between players yourself.", 0, {}},
    {0x00CA004F, "How many home supporters fill the stands.", 0, {}},
    {0x00CA0050, "How many away supporters fill the stands.", 0, {}},
    // The referees the match settings offer by name.
    {0x003A0000, "A. Verhoeven", 0, {}},
    {0x003A000A, "M. Castellano", 0, {}},
    {0x003A0014, "J. Okafor", 0, {}},
    {0x003A001E, "T. Lindqvist", 0, {}},
    {0x003A0027, "R. Almeida", 0, {}},
    {0x003A0031, "K. Tanabe", 0, {}},
    {0x003A0045, "P. Dubois", 0, {}},
    {0x003A0048, "S. Novak", 0, {}},
    {0x003A004A, "H. Brennan", 0, {}},
    {0x003A004E, "L. Ferraz", 0, {}},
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
const int uiTextRowCount = static_cast<int>(sizeof uiTextRows / sizeof uiTextRows[0]);

// The always-loaded groups sit on language data rows 1 and 2, the match's
// on row 3, the overlay's (group 0xB) on row 11, which the overlay loads
// itself, the software keyboard's on row 25.
const UiTextGroupRow uiTextGroups[] = {
    {0x000A, 1}, {0x000F, 1}, {0x003A, 1}, {0x0025, 1}, {0x0065, 1}, {0x006B, 1}, {0x006C, 1},
    {0x0064, 2}, {0x0066, 2}, {0x0206, 25}, {0x01F6, 25},
    // The match's own texts: the overlay and ball names, pause menus (row 12,
    // which the pause resources load), camera.
    {0x00C8, 19}, {0x00C9, 19}, {0x012C, 19}, {0x0387, 19}, {0x0002, 19}, {0x00CA, 19},
    {0x000B, 11}, {0x003B, 11}, {0x0069, 11}, {0x000C, 12}, {0x000D, 12}, {0x000E, 3}, {0x0067, 3}, {0x01F9, 3}, {0x01FA, 3},
};
const int uiTextGroupCount = static_cast<int>(sizeof uiTextGroups / sizeof uiTextGroups[0]);

const char* uiTextWording(const UiTextRow& row, int lang) {
    return lang >= 1 && lang <= 4 && row.other[lang - 1] ? row.other[lang - 1] : row.english;
}

namespace {
void put16(PackBytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(PackBytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// One group file: count, group number, 12-byte entries in item order, then
// the NUL-terminated texts.
PackBytes groupFile(uint16_t group, int lang) {
    std::vector<const UiTextRow*> rows;
    for (const UiTextRow& r : uiTextRows)
        if (r.id >> 16 == group) rows.push_back(&r);
    std::sort(rows.begin(), rows.end(), [](const UiTextRow* a, const UiTextRow* b) { return a->id < b->id; });
    PackBytes g(8 + 12 * rows.size(), 0);
    put32(g, 0, static_cast<uint32_t>(rows.size()));
    put16(g, 4, group);
    for (size_t i = 0; i < rows.size(); i++) {
        const size_t e = 8 + 12 * i;
        put16(g, e, rows[i]->id & 0xFFFF);
        put16(g, e + 2, rows[i]->alt);
        put32(g, e + 8, static_cast<uint32_t>(g.size()));
        const char* text = uiTextWording(*rows[i], lang);
        g.insert(g.end(), text, text + std::char_traits<char>::length(text) + 1);
    }
    return g;
}
}  // namespace

PackBytes uiTextPack(int langRow, int lang) {
    std::vector<uint16_t> groups;
    for (const UiTextGroupRow& g : uiTextGroups)
        if (g.langRow == langRow) groups.push_back(g.group);
    PackBytes pack(8 + 4 * groups.size(), 0);
    put32(pack, 0, static_cast<uint32_t>(groups.size()));
    put32(pack, 4, 8);
    for (size_t i = 0; i < groups.size(); i++) {
        put32(pack, 8 + 4 * i, static_cast<uint32_t>(pack.size()));
        const PackBytes block = packBlock(groupFile(groups[i], lang), 1);
        pack.insert(pack.end(), block.begin(), block.end());
    }
    return pack;
}

PackBytes uiBundleWrite(const std::vector<UiFile>& files) {
    PackBytes out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; i++) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    u32(static_cast<uint32_t>(files.size()));
    for (const UiFile& f : files) {
        u32(f.fileId);
        out.push_back(static_cast<uint8_t>(f.lang));
        u32(static_cast<uint32_t>(f.bytes.size()));
        out.insert(out.end(), f.bytes.begin(), f.bytes.end());
    }
    return out;
}

bool uiBundleRead(const PackBytes& b, std::vector<UiFile>& files) {
    size_t at = 0;
    auto u32 = [&b, &at](uint32_t& v) {
        if (b.size() - at < 4) return false;
        v = uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
        at += 4;
        return true;
    };
    uint32_t count;
    if (!u32(count)) return false;
    for (uint32_t i = 0; i < count; i++) {
        UiFile f{};
        uint32_t size;
        if (!u32(f.fileId) || at >= b.size()) return false;
        f.lang = static_cast<char>(b[at++]);
        if (!u32(size) || size > b.size() - at) return false;
        f.bytes.assign(b.begin() + at, b.begin() + at + size);
        at += size;
        files.push_back(std::move(f));
    }
    return at == b.size();
}
