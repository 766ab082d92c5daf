# offscreen: pins, ropes and the selection rectangle through the HUD. A plank is welded to the
# background with the fixed pin, a crate is tied under it with the rope tool and hangs there,
# "Z" takes the rope off, Ctrl+Y ties it again, the selection tool's rectangle selects five items,
# they are frozen together from the context menu, copied and pasted twice.
scene Ground
frames 3
expect errors == 0

# Time waits while the plank and the crate are put in place.
timescale 0
catalogue drag Plank 0 3
catalogue drag Crate 1 1.4
frames 2
expect count Plank == 1
expect count Crate == 1

# The fixed pin on the plank's middle holds it to the background.
ui click HUD/ToolBar/FixedPin
frames 2
pointer move 0 3
pointer down 0 3
frames 2
pointer up 0 3
frames 2
expect exists Plank/Pin
expect Plank/Pin Pin.pinType == fixed

# The rope from the plank's right end down to the crate's top.
ui click HUD/ToolBar/Rope
frames 2
pointer move 1 3
pointer down 1 3
frames 2
pointer move 1 1.8
frames 2
screenshot tools_pins_ropes/01_drawing_rope.png
pointer up 1 1.8
frames 2
expect exists Rope
timescale 1
step 2
expect Plank position.y near 3 0.05
expect Crate position.y near 1.4 0.1
screenshot tools_pins_ropes/02_crate_hangs.png

# The undo key takes the rope off first: the crate drops to the floor; the plank stays pinned.
key Z
step 2
expect missing Rope
expect Crate position.y < 0.7
expect Plank position.y near 3 0.05
screenshot tools_pins_ropes/03_rope_undone.png

# Ctrl+Y ties the rope again, from the plank to where the crate lies now; Ctrl+Shift+Z then
# has nothing more to bring back, and "Z" again takes the rope off (the pin stays).
key down Left Ctrl
key Y
key up Left Ctrl
step 1
expect exists Rope
expect Plank position.y near 3 0.05
screenshot tools_pins_ropes/04_rope_redone.png
key down Left Ctrl
key down Left Shift
key Z
key up Left Shift
key up Left Ctrl
frames 2
expect exists Rope
expect exists Plank/Pin

# With time paused, five items to the right, selected with one rectangle (held half a second, then dragged).
timescale 0
catalogue drag Ball 3 2
catalogue drag Apple 4.5 2
catalogue drag Orange 3.5 2.8
catalogue drag Brick 4.6 2.9
catalogue drag Cheese 5.2 2
frames 2
ui click HUD/ToolBar/Selection
frames 2
pointer move 2.2 3.6
pointer down 2.2 3.6
step 0.6
pointer move 3.6 1.6
frames 2
screenshot tools_pins_ropes/05_selecting.png
pointer move 5.8 1.2
frames 3
pointer up 5.8 1.2
frames 2
expect Ball SpriteRenderer.color.0 near 0.5 0.01
expect Apple SpriteRenderer.color.0 near 0.5 0.01
expect Orange SpriteRenderer.color.0 near 0.5 0.01
expect Brick SpriteRenderer.color.0 near 0.5 0.01
expect Cheese SpriteRenderer.color.0 near 0.5 0.01
expect Crate SpriteRenderer.color.0 near 1 0.01
screenshot tools_pins_ropes/06_selected.png

# Holding one of them opens its menu; "Freeze" freezes all five together.
ui click HUD/ToolBar/ContextMenu
frames 2
pointer move 3 2
pointer down 3 2
step 0.9
pointer up 3 2
frames 1
ui expect "Game Manager/Context Menu Canvas/Context Menu" visible == true
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Freeze"
frames 2
expect Ball Rigidbody2D.bodyType == 2
expect Apple Rigidbody2D.bodyType == 2
expect Orange Rigidbody2D.bodyType == 2
expect Brick Rigidbody2D.bodyType == 2
expect Cheese Rigidbody2D.bodyType == 2
expect Crate Rigidbody2D.bodyType == 0
screenshot tools_pins_ropes/07_frozen_together.png

# Ctrl+C copies the five, Ctrl+V pastes them twice, around the pointer each time; the copies are frozen too.
key down Left Ctrl
key C
pointer move 3 5
frames 1
key V
pointer move 7 5
frames 1
key V
key up Left Ctrl
timescale 1
step 1
expect count Ball == 3
expect count Apple == 3
expect count Orange == 3
expect count Brick == 3
expect count Cheese == 3
screenshot tools_pins_ropes/08_pasted.png

# "H" hides the pin; the second press shows it again.
key H
frames 2
expect Plank/Pin SpriteRenderer.enabled == false
screenshot tools_pins_ropes/09_pins_hidden.png
key H
frames 2
expect Plank/Pin SpriteRenderer.enabled == true
expect errors == 0
