# A number the runner cannot use is an error naming it, not a silent success.
scene MainMenu
timescale nan
