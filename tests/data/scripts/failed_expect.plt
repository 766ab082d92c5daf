scene MainMenu
spawn Marker 0 0
expect Marker position.x > 5
